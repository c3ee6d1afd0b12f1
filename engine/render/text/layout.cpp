#include "engine/render/text/layout.h"

#include <SDL_ttf.h>
#include <unicode/brkiter.h>
#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "engine/render/text/font_cache.h"
#include "engine/runtime/log.h"

namespace engine::text {
namespace {
constexpr const char* kDefaultFamily = "Noto Sans";

std::string& DefaultLanguageStorage() {
  static std::string language;
  return language;
}

bool IsBidiControl(UChar32 c) {
  return c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x061C;
}

// Marks, joiners and other format characters belong with the character before them: splitting them
// into a face of their own would break shaping.
bool StaysWithPrevious(UChar32 c) {
  int8_t type = u_charType(c);
  return type == U_NON_SPACING_MARK || type == U_ENCLOSING_MARK || type == U_COMBINING_SPACING_MARK ||
         type == U_FORMAT_CHAR || (c >= 0xFE00 && c <= 0xFE0F);
}

// The UTF-8 of source bytes without bidi controls (the shaper would draw them as missing glyphs).
std::string ShapedText(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  int32_t i = 0, n = static_cast<int32_t>(bytes.size());
  const auto* s = reinterpret_cast<const uint8_t*>(bytes.data());
  while (i < n) {
    int32_t start = i;
    UChar32 c;
    U8_NEXT(s, i, n, c);
    if (c >= 0 && IsBidiControl(c)) continue;
    out.append(bytes.data() + start, static_cast<size_t>(i - start));
  }
  return out;
}

UScriptCode ShapingScript(UScriptCode s) {
  switch (s) {
    case USCRIPT_HIRAGANA:
    case USCRIPT_KATAKANA:
    case USCRIPT_KATAKANA_OR_HIRAGANA:
    case USCRIPT_BOPOMOFO:
      return USCRIPT_HAN;  // one CJK face and the same shaper: keep mixed Japanese in one run
    default:
      return s;
  }
}

bool IsRealScript(UScriptCode s) { return s != USCRIPT_COMMON && s != USCRIPT_INHERITED && s != USCRIPT_UNKNOWN; }

std::string CjkFamilyOf(std::string_view language) {
  auto starts = [&](std::string_view p) { return language.substr(0, p.size()) == p; };
  if (starts("ja")) return "Noto Sans CJK JP";
  if (starts("ko")) return "Noto Sans CJK KR";
  if (starts("zh-TW") || starts("zh-Hant") || starts("zh_TW")) return "Noto Sans CJK TC";
  if (starts("zh-HK") || starts("zh_HK")) return "Noto Sans CJK HK";
  if (starts("zh")) return "Noto Sans CJK SC";
  return "";
}

// The regional face for Han: the text's own language, else what its kana or Hangul say, else the
// process-wide language, else Simplified Chinese.
std::string CjkFamily(std::string_view language, std::string_view fallbackLanguage, bool hasKana, bool hasHangul) {
  std::string family = CjkFamilyOf(language);
  if (!family.empty()) return family;
  if (hasKana) return "Noto Sans CJK JP";
  if (hasHangul) return "Noto Sans CJK KR";
  family = CjkFamilyOf(fallbackLanguage);
  return family.empty() ? "Noto Sans CJK SC" : family;
}

// One paragraph as UTF-16 for ICU, with the source byte offset of every UTF-16 unit.
struct Paragraph {
  icu::UnicodeString text;
  std::vector<size_t> bytes;  // size text.length() + 1
};

Paragraph Decode(std::string_view source, size_t begin, size_t end) {
  Paragraph p;
  const auto* s = reinterpret_cast<const uint8_t*>(source.data());
  int32_t i = static_cast<int32_t>(begin), n = static_cast<int32_t>(end);
  while (i < n) {
    size_t at = static_cast<size_t>(i);
    UChar32 c;
    U8_NEXT(s, i, n, c);
    if (c < 0) c = 0xFFFD;  // damaged UTF-8 draws as the replacement character
    p.text.append(c);
    p.bytes.push_back(at);
    if (c > 0xFFFF) p.bytes.push_back(at);
  }
  p.bytes.push_back(end);
  return p;
}

struct LogicalRun {
  int32_t start, end;  // UTF-16 units of the paragraph
  UBiDiLevel level;
  UScriptCode script;
  Face* face;
};

class FacePicker {
 public:
  FacePicker(const LayoutOptions& o, std::string cjk) : m_options(o), m_cjk(std::move(cjk)) {
    m_base = o.family.empty() ? kDefaultFamily : o.family;
    m_explicitBase = !o.family.empty() && o.family != kDefaultFamily;
  }

  Face* Base() {
    Face* f = Open(m_base);
    return f ? f : Open(kDefaultFamily);
  }

  Face* For(UChar32 c, UScriptCode script) {
    Face* first = nullptr;
    auto tryFamily = [&](const std::string& family) -> Face* {
      Face* f = Open(family);
      if (!f) return nullptr;
      if (!first) first = f;
      return f->Provides(static_cast<uint32_t>(c)) ? f : nullptr;
    };
    if (m_explicitBase) {
      if (Face* f = tryFamily(m_base)) return f;
    }
    if (Face* f = tryFamily(ScriptFamily(script))) return f;
    for (const std::string& family : Fallbacks()) {
      if (Face* f = tryFamily(family)) return f;
    }
    return first;  // nothing has it: the preferred face draws its missing-glyph box
  }

 private:
  std::string ScriptFamily(UScriptCode script) const {
    switch (script) {
      case USCRIPT_ARABIC: return "Noto Sans Arabic";
      case USCRIPT_DEVANAGARI: return "Noto Sans Devanagari";
      case USCRIPT_THAI: return "Noto Sans Thai";
      case USCRIPT_HAN:
      case USCRIPT_HANGUL: return m_cjk;
      default: return m_base;
    }
  }
  const std::vector<std::string>& Fallbacks() {
    if (m_fallbacks.empty()) {
      m_fallbacks = {kDefaultFamily, "Noto Sans Arabic", "Noto Sans Devanagari", "Noto Sans Thai", m_cjk,
                     "Noto Sans Symbols", "Noto Sans Symbols2", "Noto Sans Math"};
    }
    return m_fallbacks;
  }
  Face* Open(const std::string& family) {
    auto it = m_open.find(family);
    if (it != m_open.end()) return it->second;
    Face* f = FontCache::Instance().Get(family, m_options.pixelSize, m_options.bold);
    m_open.emplace(family, f);
    return f;
  }

  const LayoutOptions& m_options;
  std::string m_cjk, m_base;
  bool m_explicitBase = false;
  std::vector<std::string> m_fallbacks;
  std::map<std::string, Face*> m_open;
};

icu::BreakIterator* LineBreaker(const std::string& language) {
  static std::map<std::string, std::unique_ptr<icu::BreakIterator>> breakers;
  auto it = breakers.find(language);
  if (it != breakers.end()) return it->second.get();
  UErrorCode err = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> bi(icu::BreakIterator::createLineInstance(icu::Locale(language.c_str()), err));
  if (U_FAILURE(err)) {
    Debug::LogError(std::string("Line breaker unavailable: ") + u_errorName(err));
    bi.reset();
  }
  return breakers.emplace(language, std::move(bi)).first->second.get();
}

icu::BreakIterator* CharacterBreaker() {
  static std::unique_ptr<icu::BreakIterator> bi = [] {
    UErrorCode err = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> b(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), err));
    if (U_FAILURE(err)) b.reset();
    return b;
  }();
  return bi.get();
}

const char* ScriptTag(UScriptCode s) {
  if (!IsRealScript(s)) return "Latn";
  const char* tag = uscript_getShortName(s);
  return tag ? tag : "Latn";
}

class ParagraphLayout {
 public:
  ParagraphLayout(std::string_view source, size_t begin, size_t end, const LayoutOptions& o, FacePicker& picker,
                  const std::string& language)
      : m_source(source), m_options(o), m_picker(picker), m_language(language), m_para(Decode(source, begin, end)) {}

  // Appends the paragraph's lines (not yet placed horizontally in the block) to `out`.
  void Run(std::vector<Line>& out, std::vector<Face*>& usedFaces) {
    int32_t len = m_para.text.length();
    if (len == 0) {
      Line empty;
      empty.sourceStart = empty.sourceEnd = m_para.bytes.back();
      out.push_back(std::move(empty));
      return;
    }
    Itemize();
    for (const LogicalRun& r : m_runs) usedFaces.push_back(r.face);
    for (auto [s, e] : BreakLines()) out.push_back(BuildLine(s, e));
  }

 private:
  void Itemize() {
    int32_t len = m_para.text.length();
    const UChar* chars = m_para.text.getBuffer();
    std::vector<UBiDiLevel> levels(static_cast<size_t>(len), 0);
    UErrorCode err = U_ZERO_ERROR;
    UBiDi* bidi = ubidi_openSized(len, 0, &err);
    UBiDiLevel paraLevel = m_options.direction == BaseDirection::RightToLeft  ? 1
                           : m_options.direction == BaseDirection::LeftToRight ? 0
                                                                               : UBIDI_DEFAULT_LTR;
    if (U_SUCCESS(err)) ubidi_setPara(bidi, chars, len, paraLevel, nullptr, &err);
    if (U_SUCCESS(err)) {
      m_rtl = ubidi_getParaLevel(bidi) & 1;
      const UBiDiLevel* l = ubidi_getLevels(bidi, &err);
      if (U_SUCCESS(err)) std::copy(l, l + len, levels.begin());
    } else {
      Debug::LogError(std::string("Bidirectional analysis failed: ") + u_errorName(err));
      m_rtl = m_options.direction == BaseDirection::RightToLeft;
      std::fill(levels.begin(), levels.end(), static_cast<UBiDiLevel>(m_rtl));
    }
    if (bidi) ubidi_close(bidi);

    // Scripts: common and inherited characters take the script before them (or the first one after)
    // within their stretch of one bidi level, so that the digits and signs of an equation inside Arabic
    // stay one left-to-right run in the base face. A right-to-left stretch without letters (" : "
    // between numbers) takes the script around it.
    std::vector<UScriptCode> own(static_cast<size_t>(len), USCRIPT_COMMON);
    for (int32_t i = 0; i < len; i = m_para.text.moveIndex32(i, 1)) {
      UErrorCode e = U_ZERO_ERROR;
      own[static_cast<size_t>(i)] = ShapingScript(uscript_getScript(m_para.text.char32At(i), &e));
      if (U16_IS_LEAD(m_para.text.charAt(i)) && i + 1 < len) own[static_cast<size_t>(i + 1)] = own[static_cast<size_t>(i)];
    }
    auto resolve = [&](int32_t from, int32_t to, std::vector<UScriptCode>& out) {
      UScriptCode last = USCRIPT_COMMON;
      for (int32_t i = from; i < to; ++i) {
        if (IsRealScript(own[static_cast<size_t>(i)])) last = own[static_cast<size_t>(i)];
        out[static_cast<size_t>(i)] = last;
      }
      UScriptCode next = USCRIPT_COMMON;
      for (int32_t i = to - 1; i >= from; --i) {
        if (IsRealScript(own[static_cast<size_t>(i)])) next = own[static_cast<size_t>(i)];
        else if (!IsRealScript(out[static_cast<size_t>(i)])) out[static_cast<size_t>(i)] = next;
      }
    };
    std::vector<UScriptCode> around(static_cast<size_t>(len), USCRIPT_COMMON);
    resolve(0, len, around);
    std::vector<UScriptCode> scripts(static_cast<size_t>(len), USCRIPT_COMMON);
    for (int32_t from = 0; from < len;) {
      int32_t to = from;
      while (to < len && levels[static_cast<size_t>(to)] == levels[static_cast<size_t>(from)]) ++to;
      resolve(from, to, scripts);
      if (!IsRealScript(scripts[static_cast<size_t>(from)]) && (levels[static_cast<size_t>(from)] & 1)) {
        std::copy(around.begin() + from, around.begin() + to, scripts.begin() + from);
      }
      from = to;
    }

    Face* previous = nullptr;
    for (int32_t i = 0; i < len;) {
      UChar32 c = m_para.text.char32At(i);
      int32_t n = m_para.text.moveIndex32(i, 1);
      UScriptCode script = scripts[static_cast<size_t>(i)];
      Face* face = (previous && (StaysWithPrevious(c) || IsBidiControl(c))) ? previous : m_picker.For(c, script);
      if (!face) face = m_picker.Base();
      previous = face;
      UBiDiLevel level = levels[static_cast<size_t>(i)];
      // A bidi control joins the run before it so that it does not split runs of one face.
      if (!m_runs.empty() && IsBidiControl(c) && m_runs.back().face == face) {
        m_runs.back().end = n;
      } else if (!m_runs.empty() && m_runs.back().level == level && m_runs.back().script == script &&
                 m_runs.back().face == face) {
        m_runs.back().end = n;
      } else {
        m_runs.push_back({i, n, level, script, face});
      }
      i = n;
    }
  }

  std::string Utf8(int32_t a, int32_t b) const {
    size_t from = m_para.bytes[static_cast<size_t>(a)], to = m_para.bytes[static_cast<size_t>(b)];
    return ShapedText(m_source.substr(from, to - from));
  }

  float Measure(int32_t a, int32_t b) {
    float w = 0;
    for (const LogicalRun& r : m_runs) {
      int32_t s = std::max(a, r.start), e = std::min(b, r.end);
      if (s >= e) continue;
      w += static_cast<float>(r.face->Width(Utf8(s, e), ScriptTag(r.script), r.level & 1));
    }
    return w;
  }

  bool IsSpace(int32_t i) const {
    UChar32 c = m_para.text.char32At(i);
    return u_isUWhiteSpace(c) || IsBidiControl(c);
  }

  int32_t TrimEnd(int32_t a, int32_t b) const {
    while (b > a && IsSpace(b - 1)) --b;
    return b;
  }

  std::vector<std::pair<int32_t, int32_t>> BreakLines() {
    int32_t len = m_para.text.length();
    std::vector<std::pair<int32_t, int32_t>> lines;
    icu::BreakIterator* bi = m_options.maxWidth > 0 ? LineBreaker(m_language) : nullptr;
    if (!bi) {
      lines.emplace_back(0, len);
      return lines;
    }
    std::vector<int32_t> breaks;
    bi->setText(m_para.text);
    for (int32_t p = bi->first(); p != icu::BreakIterator::DONE; p = bi->next()) breaks.push_back(p);
    if (breaks.empty() || breaks.front() != 0) breaks.insert(breaks.begin(), 0);
    if (breaks.back() != len) breaks.push_back(len);

    float maxWidth = m_options.maxWidth;
    int32_t lineStart = 0;
    float lineWidth = 0;
    for (size_t k = 0; k + 1 < breaks.size(); ++k) {
      int32_t a = breaks[k], b = breaks[k + 1];
      int32_t trimmed = TrimEnd(a, b);
      float ink = Measure(a, trimmed);
      if (a > lineStart && lineWidth + ink > maxWidth) {
        lines.emplace_back(lineStart, a);
        lineStart = a;
        lineWidth = 0;
      }
      if (a == lineStart && ink > maxWidth) {
        // A word wider than a whole line is broken between characters (grapheme clusters).
        lineWidth = SplitLongWord(a, trimmed, lines, lineStart);
      } else {
        lineWidth += ink;
      }
      lineWidth += Measure(trimmed, b);
    }
    lines.emplace_back(lineStart, len);
    return lines;
  }

  float SplitLongWord(int32_t a, int32_t b, std::vector<std::pair<int32_t, int32_t>>& lines, int32_t& lineStart) {
    icu::BreakIterator* chars = CharacterBreaker();
    std::vector<int32_t> cuts;
    if (chars) {
      chars->setText(m_para.text);
      for (int32_t p = a; p != icu::BreakIterator::DONE && p < b; p = chars->following(p)) cuts.push_back(p);
    } else {
      for (int32_t p = a; p < b; p = m_para.text.moveIndex32(p, 1)) cuts.push_back(p);
    }
    cuts.push_back(b);
    float width = 0;
    for (size_t k = 0; k + 1 < cuts.size(); ++k) {
      float w = Measure(cuts[k], cuts[k + 1]);
      if (cuts[k] > lineStart && width + w > m_options.maxWidth) {
        lines.emplace_back(lineStart, cuts[k]);
        lineStart = cuts[k];
        width = 0;
      }
      width += w;
    }
    return width;
  }

  Line BuildLine(int32_t s, int32_t e) {
    Line line;
    line.rtl = m_rtl;
    int32_t end = TrimEnd(s, e);
    line.sourceStart = m_para.bytes[static_cast<size_t>(s)];
    line.sourceEnd = m_para.bytes[static_cast<size_t>(end)];
    for (const LogicalRun& r : m_runs) {
      int32_t a = std::max(s, r.start), b = std::min(end, r.end);
      if (a >= b) continue;
      GlyphRun g;
      g.text = Utf8(a, b);
      if (g.text.empty()) continue;
      g.sourceStart = m_para.bytes[static_cast<size_t>(a)];
      g.sourceEnd = m_para.bytes[static_cast<size_t>(b)];
      g.rtl = r.level & 1;
      g.level = r.level;
      g.script = ScriptTag(r.script);
      g.family = r.face->family();
      g.bold = m_options.bold;
      g.pixelSize = r.face->pixelSize();
      g.width = static_cast<float>(r.face->Width(g.text, g.script.c_str(), g.rtl));
      line.runs.push_back(std::move(g));
    }
    // Visual order (rule L2): from the highest level down to the lowest odd one, reverse every
    // sequence of runs at that level or above.
    int highest = 0, lowestOdd = 255;
    for (const GlyphRun& g : line.runs) {
      highest = std::max(highest, g.level);
      if (g.level & 1) lowestOdd = std::min(lowestOdd, g.level);
    }
    for (int level = highest; level >= lowestOdd && level > 0; --level) {
      for (size_t i = 0; i < line.runs.size();) {
        if (line.runs[i].level < level) {
          ++i;
          continue;
        }
        size_t j = i;
        while (j < line.runs.size() && line.runs[j].level >= level) ++j;
        std::reverse(line.runs.begin() + static_cast<std::ptrdiff_t>(i), line.runs.begin() + static_cast<std::ptrdiff_t>(j));
        i = j;
      }
    }
    float x = 0;
    for (GlyphRun& g : line.runs) {
      g.x = x;
      x += g.width;
    }
    line.width = x;
    return line;
  }

  std::string_view m_source;
  const LayoutOptions& m_options;
  FacePicker& m_picker;
  const std::string& m_language;
  Paragraph m_para;
  std::vector<LogicalRun> m_runs;
  bool m_rtl = false;
};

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

void SetDefaultLanguage(std::string language) { DefaultLanguageStorage() = std::move(language); }
const std::string& DefaultLanguage() { return DefaultLanguageStorage(); }

Layout LayOut(std::string_view utf8, const LayoutOptions& options) {
  Layout layout;
  LayoutOptions o = options;
  o.pixelSize = std::max(1, o.pixelSize);
  std::string language = !o.language.empty() ? o.language : DefaultLanguage();
  bool kana = Contains(utf8, 0x3040, 0x30FF), hangul = Contains(utf8, 0xAC00, 0xD7AF) || Contains(utf8, 0x1100, 0x11FF);
  FacePicker picker(o, CjkFamily(o.language, DefaultLanguage(), kana, hangul));
  Face* base = picker.Base();
  if (!base) return layout;

  std::vector<Face*> faces{base};
  std::vector<int> columns;  // the column each line aligns to
  size_t start = 0;
  while (true) {
    size_t nl = utf8.find('\n', start);
    size_t end = nl == std::string_view::npos ? utf8.size() : nl;
    size_t paraEnd = end;
    if (paraEnd > start && utf8[paraEnd - 1] == '\r') --paraEnd;
    size_t first = layout.lines.size();
    ParagraphLayout para(utf8, start, paraEnd, o, picker, language);
    para.Run(layout.lines, faces);
    for (size_t i = first; i < layout.lines.size(); ++i) {
      int column = static_cast<int>(o.align);
      if (column == 0 && layout.lines[i].rtl && o.rightToLeftAlignsRight) column = 2;
      columns.push_back(column);
    }
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }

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
  for (size_t i = 0; i < layout.lines.size(); ++i) {
    Line& l = layout.lines[i];
    l.y = static_cast<float>(i) * layout.lineHeight;
    int column = columns[i];
    l.x = column == 0 ? 0 : std::round(column == 1 ? (layout.width - l.width) / 2 : layout.width - l.width);
  }
  layout.column = columns.empty() ? static_cast<int>(o.align) : columns.front();
  layout.height = layout.lines.empty()
                      ? 0
                      : std::max(0.f, static_cast<float>(layout.lines.size() - 1) * layout.lineHeight) + layout.ascent +
                            layout.descent;
  return layout;
}

Picture Draw(const Layout& layout) {
  if (layout.lines.empty() || layout.width <= 0) return Picture();
  int w = static_cast<int>(std::ceil(layout.width)) + 2;
  int h = static_cast<int>(std::ceil(layout.height)) + 2;
  Picture picture(w, h, Rgba{255, 255, 255, 0});
  auto& px = picture.pixels();
  for (const Line& line : layout.lines) {
    for (const GlyphRun& run : line.runs) {
      Face* face = FontCache::Instance().Get(run.family, run.pixelSize, run.bold);
      if (!face) continue;
      SDL_Surface* s = TTF_RenderUTF8_Blended(face->Prepare(run.script.c_str(), run.rtl), run.text.c_str(),
                                              SDL_Color{255, 255, 255, 255});
      if (!s) continue;
      SDL_Surface* argb = s->format->format == SDL_PIXELFORMAT_ARGB8888 ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
      if (argb) {
        SDL_LockSurface(argb);
        int ox = static_cast<int>(std::lround(line.x + run.x));
        int oy = static_cast<int>(std::lround(line.y + layout.ascent)) - face->ascent();
        for (int y = 0; y < argb->h; ++y) {
          int ty = oy + y;
          if (ty < 0 || ty >= h) continue;
          const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                              static_cast<size_t>(y) * argb->pitch);
          for (int x = 0; x < argb->w; ++x) {
            int tx = ox + x;
            if (tx < 0 || tx >= w) continue;
            auto a = static_cast<uint8_t>(row[x] >> 24);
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
  return picture;
}

float CharacterEdge(const GlyphRun& run, size_t textByte) {
  Face* face = FontCache::Instance().Get(run.family, run.pixelSize, run.bold);
  float prefix = 0;
  if (face && textByte > 0) {
    prefix = static_cast<float>(face->Width(run.text.substr(0, std::min(textByte, run.text.size())), run.script.c_str(), run.rtl));
  }
  return run.rtl ? run.x + run.width - prefix : run.x + prefix;
}

}  // namespace engine::text
