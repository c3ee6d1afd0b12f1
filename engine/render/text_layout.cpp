/*
 * Lays out text with one SDL2_ttf font and draws it as white pixels with coverage in alpha.
 * LayoutText splits the text at line ends, lets BreakParagraph fill lines word by word, then
 * places them once the widest is known. RasterizeText fetches the font again by the name, size and
 * weight stored in the block, so the glyphs match the measured widths.
 */
#include "engine/render/text_layout.h"

#include <SDL_ttf.h>

#include <cmath>

#include "engine/render/font_library.h"

namespace engine {
namespace {
float Width(TTF_Font* font, const std::string& s) {
  if (s.empty()) return 0;
  int w = 0, h = 0;
  TTF_SizeUTF8(font, s.c_str(), &w, &h);
  return static_cast<float>(w);
}

// Steps over continuation bytes (10xxxxxx) to the next character's first byte: for a character
// stored as C3 A9, index 0 gives 2.
size_t Utf8Next(std::string_view s, size_t i) {
  ++i;
  while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  return i;
}

// Appends the lines of one paragraph (no "\n" inside).
void BreakParagraph(TTF_Font* font, std::string_view para, bool wrap, float maxWidth, std::vector<std::string>& out) {
  if (!wrap || maxWidth <= 0) {
    out.emplace_back(para);
    return;
  }
  std::string line;
  size_t i = 0;
  // The bound includes the end, so an empty paragraph still gets a pass and yields one empty line,
  // and "a " gets a second pass that keeps its trailing space.
  while (i <= para.size()) {
    size_t end = para.find(' ', i);
    if (end == std::string_view::npos) end = para.size();
    std::string word(para.substr(i, end - i));
    // The joined text is measured as a whole, so the space and any kerning count. With widths 40,
    // 10 and 60 and a limit of 100, the second word goes to a new line and the space between them
    // is dropped.
    std::string candidate = line.empty() ? word : line + " " + word;
    if (Width(font, candidate) <= maxWidth || (line.empty() && word.empty())) {
      line = std::move(candidate);
    } else {
      if (!line.empty()) {
        out.push_back(line);
        line.clear();
      }
      // A word too wide for a line of its own is broken between characters.
      while (Width(font, word) > maxWidth) {
        size_t cut = 0;
        for (size_t next = Utf8Next(word, 0); next <= word.size(); next = Utf8Next(word, next)) {
          if (Width(font, word.substr(0, next)) > maxWidth) break;
          cut = next;
          if (next == word.size()) break;
        }
        // Takes at least one character even when that alone is too wide; otherwise the word would
        // never shrink and the loop would not end.
        if (cut == 0) cut = Utf8Next(word, 0);
        out.push_back(word.substr(0, cut));
        word = word.substr(cut);
      }
      // The rest of a broken word opens the next line, and later words may still join it.
      line = word;
    }
    if (end == para.size()) break;
    i = end + 1;
  }
  out.push_back(line);
}
}  // namespace

TextBlock LayoutText(std::string_view text, const TextStyle& style, float maxWidth) {
  TextBlock block;
  block.font = style.font;
  block.pixelSize = std::max(1, style.pixelSize);
  block.bold = style.bold;
  TTF_Font* font = FontLibrary::Instance().Get(style.font, block.pixelSize, style.bold);
  if (!font || text.empty()) return block;

  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    size_t nl = text.find('\n', start);
    std::string_view para = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    // Takes the "\r" off a "\r\n" line end so that it is neither measured nor drawn.
    if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
    BreakParagraph(font, para, style.wrap, maxWidth, lines);
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }

  float skip = static_cast<float>(TTF_FontLineSkip(font)) * style.lineSpacing;
  float fontHeight = static_cast<float>(TTF_FontHeight(font));
  block.lineHeight = skip;
  for (auto& l : lines) {
    TextLine tl;
    tl.width = Width(font, l);
    tl.text = std::move(l);
    block.width = std::max(block.width, tl.width);
    block.lines.push_back(std::move(tl));
  }
  // A second pass, because centring and right alignment need the final block width: in a block 100
  // wide, a line of 60 starts at 20 when centred and at 40 when right-aligned.
  for (size_t i = 0; i < block.lines.size(); ++i) {
    TextLine& tl = block.lines[i];
    tl.y = std::round(static_cast<float>(i) * skip);
    int column = AnchorColumn(style.alignment);
    tl.x = column == 0 ? 0 : std::round(column == 1 ? (block.width - tl.width) / 2 : block.width - tl.width);
  }
  // The last line counts with the font's height, not the line step: three lines with a step of 20
  // and a height of 18 give 58.
  block.height = block.lines.empty() ? 0 : std::max(0.f, static_cast<float>(block.lines.size() - 1) * skip) + fontHeight;
  return block;
}

PicturePtr RasterizeText(const TextBlock& block) {
  if (block.lines.empty() || block.width <= 0) return nullptr;
  TTF_Font* font = FontLibrary::Instance().Get(block.font, block.pixelSize, block.bold);
  if (!font) return nullptr;
  int w = static_cast<int>(std::ceil(block.width)) + 2;
  int h = static_cast<int>(std::ceil(block.height)) + 2;
  Picture picture(w, h);
  auto& px = picture.pixels();
  // Uncovered pixels are white as well, so alpha alone shapes the text and tinting leaves no dark
  // edges.
  for (size_t i = 0; i < px.size(); i += 4) px[i] = px[i + 1] = px[i + 2] = 255;
  for (const TextLine& line : block.lines) {
    if (line.text.empty()) continue;
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, line.text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) continue;
    // RGBA32 fixes the byte order as R, G, B, A on every platform, so byte 3 of a pixel is its
    // alpha.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) continue;
    SDL_LockSurface(rgba);
    int ox = static_cast<int>(line.x), oy = static_cast<int>(line.y);
    for (int y = 0; y < rgba->h; ++y) {
      int ty = oy + y;
      if (ty < 0 || ty >= h) continue;
      // Rows are stepped by pitch because a surface may pad them beyond its width.
      const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
      for (int x = 0; x < rgba->w; ++x) {
        int tx = ox + x;
        if (tx < 0 || tx >= w) continue;
        uint8_t& a = px[(static_cast<size_t>(ty) * w + tx) * 4 + 3];
        a = std::max(a, row[x * 4 + 3]);  // lines may overlap with tight spacing: keep the stronger coverage
      }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
  }
  return Share(std::move(picture));
}

}  // namespace engine
