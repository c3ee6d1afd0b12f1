/*
 * Turns UTF-8 text into a block of placed lines and runs, and turns that block into a white
 * picture with coverage in alpha. LayOut splits the text into paragraphs, lets LayOutParagraph
 * append their lines, then sets the block's metrics and each line's place. Draw reads only the
 * finished Layout and finds each run's face again through FontCache by family, size and weight.
 * The default language is shared state, and changing it bumps UiRevision.
 */
#include "engine/render/text/layout.h"

#include <SDL_ttf.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/render/text/face_picker.h"
#include "engine/render/text/font_cache.h"
#include "engine/render/text/text_libraries.h"
#include "engine/render/text/paragraph_layout.h"
#include "engine/scene/ui_revision.h"

namespace engine::text {
namespace {

std::string& DefaultLanguageStorage() {
  static std::string language;
  return language;
}

// Writes the shortest text that reads back as the same float, whatever the locale, so 12.5 becomes
// "12.5 ". On a conversion error only the separator is added.
void AppendNumber(std::string& out, float v) {
  char buffer[32];
  auto [end, err] = std::to_chars(buffer, buffer + sizeof buffer, v);
  out.append(buffer, err == std::errc() ? end : buffer);
  out += ' ';
}

// Everything Draw's picture depends on, for the start's remembered pictures (StartTexts): the block's
// size and baseline, each line's place, and each run's place, text, script, direction and face (its
// file, so that a family found elsewhere draws again). Empty when a run has no face. `files` gets the
// faces' files.
std::string PictureKey(const Layout& layout, std::vector<FontFile>& files) {
  std::string key;
  AppendNumber(key, layout.width);
  AppendNumber(key, layout.height);
  AppendNumber(key, layout.ascent);
  for (const Line& line : layout.lines) {
    key += "\nL ";
    AppendNumber(key, line.x);
    AppendNumber(key, line.y);
    for (const GlyphRun& run : line.runs) {
      Face* face = FontCache::Instance().Get(run.family, run.pixelSize, run.bold);
      // An empty key makes Draw skip both the lookup and the saving.
      if (!face) return {};
      if (std::find(files.begin(), files.end(), face->file()) == files.end()) files.push_back(face->file());
      key += "\nR ";
      AppendNumber(key, run.x);
      // Path and text carry their byte counts in front, so spaces or newlines inside them cannot
      // run into the next field: "a b" is written as "3 a b".
      key += std::to_string(face->pixelSize()) + " " + run.script + (run.rtl ? " R " : " L ") +
             std::to_string(face->file().faceIndex) + " " + std::to_string(face->file().path.size()) + " " +
             face->file().path + " " + std::to_string(run.text.size()) + " " + run.text;
    }
  }
  return key;
}

// Tells whether a code point from lo to hi, both included, occurs. Damaged UTF-8 decodes to a
// negative value, which lies outside the ranges used here.
bool Contains(std::string_view text, UChar32 lo, UChar32 hi) {
  const auto* s = reinterpret_cast<const uint8_t*>(text.data());
  int32_t i = 0, n = static_cast<int32_t>(text.size());
  while (i < n) {
    UChar32 c;
    U8_NEXT(s, i, n, c);
    if (c >= lo && c <= hi) return true;
  }
  return false;
}

}  // namespace

void SetDefaultLanguage(std::string language) {
  if (DefaultLanguageStorage() == language) return;
  DefaultLanguageStorage() = std::move(language);
  UiRevision::Bump();  // every text lays out again in the new language
}
const std::string& DefaultLanguage() { return DefaultLanguageStorage(); }

Layout LayOut(std::string_view utf8, const LayoutOptions& options) {
  Layout layout;
  LayoutOptions o = options;
  o.pixelSize = std::max(1, o.pixelSize);
  std::string language = !o.language.empty() ? o.language : DefaultLanguage();
  bool kana = Contains(utf8, 0x3040, 0x30FF), hangul = Contains(utf8, 0xAC00, 0xD7AF) || Contains(utf8, 0x1100, 0x11FF);
  // CjkFamily gets o.language as given, not the merged `language`, so an explicit choice stays
  // distinguishable from the default.
  FacePicker picker(o, CjkFamily(o.language, DefaultLanguage(), kana, hangul));
  Face* base = picker.Base();
  if (!base) return layout;

  // Starting with the base face gives a block of empty lines a height too.
  std::vector<Face*> faces{base};
  std::vector<int> columns;  // the column each line aligns to
  size_t start = 0;
  // Each pass adds at least one line, even for an empty paragraph: "a\n" gives two lines and empty
  // text gives one.
  while (true) {
    size_t nl = utf8.find('\n', start);
    size_t end = nl == std::string_view::npos ? utf8.size() : nl;
    size_t paraEnd = end;
    // Drops the carriage return of a "\r\n" ending so that it is not laid out.
    if (paraEnd > start && utf8[paraEnd - 1] == '\r') --paraEnd;
    size_t first = layout.lines.size();
    LayOutParagraph(utf8, start, paraEnd, o, picker, language, layout.lines, faces);
    for (size_t i = first; i < layout.lines.size(); ++i) {
      int column = static_cast<int>(o.align);
      // Decided per line, because paragraphs of one block can differ in direction.
      if (column == 0 && layout.lines[i].rtl && o.rightToLeftAlignsRight) column = 2;
      columns.push_back(column);
    }
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }

  // The maxima run over the faces of the whole block, so all its lines share one height and
  // baseline offset.
  int ascent = 0, descent = 0, skip = 0;
  for (Face* f : faces) {
    ascent = std::max(ascent, f->ascent());
    descent = std::max(descent, f->descent());
    skip = std::max(skip, f->lineSkip());
  }
  layout.ascent = static_cast<float>(ascent);
  layout.descent = static_cast<float>(descent);
  layout.lineHeight = std::round(static_cast<float>(std::max(skip, ascent + descent)) * o.lineSpacing);
  for (const Line& l : layout.lines) layout.width = std::max(layout.width, l.width);
  // Needs the final block width: with a block of 200 and a line of 150, x is 25 centred and 50 at
  // the right. Rounding keeps lines on whole pixels.
  for (size_t i = 0; i < layout.lines.size(); ++i) {
    Line& l = layout.lines[i];
    l.y = static_cast<float>(i) * layout.lineHeight;
    int column = columns[i];
    l.x = column == 0 ? 0 : std::round(column == 1 ? (layout.width - l.width) / 2 : layout.width - l.width);
  }
  layout.column = columns.empty() ? static_cast<int>(o.align) : columns.front();
  layout.height = layout.lines.empty() ? 0
                                       : std::max(0.f, static_cast<float>(layout.lines.size() - 1) * layout.lineHeight) +
                                             layout.ascent + layout.descent;
  return layout;
}

Picture Draw(const Layout& layout) {
  // Text of spaces alone also ends here, since trimmed lines have no width.
  if (layout.lines.empty() || layout.width <= 0) return Picture();
  std::vector<FontFile> files;
  const std::string key = FontCache::Instance().KeepsStartTexts() ? PictureKey(layout, files) : std::string();
  if (!key.empty()) {
    if (std::optional<Picture> kept = FontCache::Instance().StartPicture(key)) return std::move(*kept);
  }
  int w = static_cast<int>(std::ceil(layout.width)) + 2;
  int h = static_cast<int>(std::ceil(layout.height)) + 2;
  Picture picture(w, h, Rgba{255, 255, 255, 0});
  auto& px = picture.pixels();
  for (const Line& line : layout.lines) {
    for (const GlyphRun& run : line.runs) {
      Face* face = FontCache::Instance().Get(run.family, run.pixelSize, run.bold);
      if (!face) continue;
      SDL_Surface* s = Ttf().renderUtf8Blended(face->Prepare(run.script.c_str(), run.rtl), run.text.c_str(),
                                               SDL_Color{255, 255, 255, 255});
      if (!s) continue;
      // `argb` may be the same surface as `s`, so it is freed separately only when a conversion
      // made a new one.
      SDL_Surface* argb =
          s->format->format == SDL_PIXELFORMAT_ARGB8888 ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
      if (argb) {
        SDL_LockSurface(argb);
        int ox = static_cast<int>(std::lround(line.x + run.x));
        // Puts every face on the line's common baseline: line top 40, block ascent 30 and face
        // ascent 24 place the surface at 46.
        int oy = static_cast<int>(std::lround(line.y + layout.ascent)) - face->ascent();
        for (int y = 0; y < argb->h; ++y) {
          int ty = oy + y;
          if (ty < 0 || ty >= h) continue;
          // The pitch is in bytes, so the row is found before the cast to pixels.
          const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                              static_cast<size_t>(y) * argb->pitch);
          for (int x = 0; x < argb->w; ++x) {
            int tx = ox + x;
            if (tx < 0 || tx >= w) continue;
            auto a = static_cast<uint8_t>(row[x] >> 24);
            // Only the alpha byte changes; the colour stays the white the picture was filled with.
            uint8_t& dst = px[(static_cast<size_t>(ty) * w + tx) * 4 + 3];
            dst = std::max(dst, a);  // overlapping runs and tight lines keep the stronger coverage
          }
        }
        SDL_UnlockSurface(argb);
        if (argb != s) SDL_FreeSurface(argb);
      }
      SDL_FreeSurface(s);
    }
  }
  if (!key.empty()) FontCache::Instance().NoteStartPicture(files, key, picture);
  return picture;
}

// `textByte` counts in run.text, which lacks the bidi controls of the source; past the end it
// means the whole run. With x 10, width 50 and a prefix 20 wide, the edge is 30 left-to-right and
// 40 right-to-left. Without a face the prefix counts as 0, giving the run's starting edge.
float CharacterEdge(const GlyphRun& run, size_t textByte) {
  Face* face = FontCache::Instance().Get(run.family, run.pixelSize, run.bold);
  float prefix = 0;
  if (face && textByte > 0) {
    prefix = static_cast<float>(
        face->Width(run.text.substr(0, std::min(textByte, run.text.size())), run.script.c_str(), run.rtl));
  }
  return run.rtl ? run.x + run.width - prefix : run.x + prefix;
}

}  // namespace engine::text
