#include "engine/render/text/paragraph_layout.h"

#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "engine/render/text/font_cache.h"
#include "engine/render/text/text_libraries.h"
#include "engine/runtime/log.h"

namespace engine::text {
namespace {

bool IsBidiControl(UChar32 c) {
  return c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x061C;
}

// Marks, joiners and other format characters belong with the character before them: splitting them
// into a face of their own would break shaping.
bool StaysWithPrevious(UChar32 c) {
  int8_t type = Icu().charType(c);
  return type == U_NON_SPACING_MARK || type == U_ENCLOSING_MARK || type == U_COMBINING_SPACING_MARK ||
         type == U_FORMAT_CHAR || (c >= 0xFE00 && c <= 0xFE0F);
}

// U+200B marks where a line of Chinese or Japanese may break; it takes no room.
constexpr UChar32 kZeroWidthSpace = 0x200B;

// The UTF-8 of source bytes without bidi controls and break marks (the shaper would draw them as
// missing glyphs).
std::string ShapedText(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  int32_t i = 0, n = static_cast<int32_t>(bytes.size());
  const auto* s = reinterpret_cast<const uint8_t*>(bytes.data());
  while (i < n) {
    int32_t start = i;
    UChar32 c;
    U8_NEXT(s, i, n, c);
    if (c >= 0 && (IsBidiControl(c) || c == kZeroWidthSpace)) continue;
    out.append(bytes.data() + start, static_cast<size_t>(i - start));
  }
  return out;
}

UScriptCode ShapingScript(UScriptCode s) {
  switch (s) {
    case USCRIPT_HIRAGANA:
    case USCRIPT_KATAKANA:
    case USCRIPT_KATAKANA_OR_HIRAGANA:
    case USCRIPT_BOPOMOFO: return USCRIPT_HAN;  // one CJK face and the same shaper: keep mixed Japanese in one run
    default: return s;
  }
}

bool IsRealScript(UScriptCode s) { return s != USCRIPT_COMMON && s != USCRIPT_INHERITED && s != USCRIPT_UNKNOWN; }

// UTF-16 text with the calls of ICU's UnicodeString the layout makes, by ICU's header macros alone:
// the library's C++ classes cannot be looked up at run time.
class Utf16Text {
 public:
  void append(UChar32 c) {
    UChar units[U16_MAX_LENGTH];
    int32_t n = 0;
    UBool error = false;
    U16_APPEND(units, n, U16_MAX_LENGTH, c, error);
    if (!error) m_units.insert(m_units.end(), units, units + n);
  }
  int32_t length() const { return static_cast<int32_t>(m_units.size()); }
  const UChar* getBuffer() const { return m_units.data(); }
  UChar charAt(int32_t i) const { return i >= 0 && i < length() ? m_units[static_cast<size_t>(i)] : 0xFFFF; }
  UChar32 char32At(int32_t i) const {
    if (i < 0 || i >= length()) return 0xFFFF;
    UChar32 c;
    U16_GET(m_units.data(), 0, i, length(), c);
    return c;
  }
  // The index `delta` code points after (or before) `i`, within the text.
  int32_t moveIndex32(int32_t i, int32_t delta) const {
    const int32_t n = length();
    i = std::clamp(i, 0, n);
    if (delta > 0) {
      U16_FWD_N(m_units.data(), i, n, delta);
    } else {
      U16_BACK_N(m_units.data(), 0, i, -delta);
    }
    return i;
  }
  int32_t indexOf(UChar c) const {
    auto it = std::find(m_units.begin(), m_units.end(), c);
    return it == m_units.end() ? -1 : static_cast<int32_t>(it - m_units.begin());
  }

 private:
  std::vector<UChar> m_units;
};

// One paragraph as UTF-16 for ICU, with the source byte offset of every UTF-16 unit.
struct Paragraph {
  Utf16Text text;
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

struct CloseBreaker {
  void operator()(UBreakIterator* bi) const { Icu().brkClose(bi); }
};
using Breaker = std::unique_ptr<UBreakIterator, CloseBreaker>;

UBreakIterator* LineBreaker(const std::string& language) {
  static std::map<std::string, Breaker> breakers;
  auto it = breakers.find(language);
  if (it != breakers.end()) return it->second.get();
  UErrorCode err = U_ZERO_ERROR;
  Breaker bi(Icu().brkOpen(UBRK_LINE, language.c_str(), nullptr, 0, &err));
  if (U_FAILURE(err)) {
    Debug::LogError(std::string("Line breaker unavailable: ") + Icu().errorName(err));
    bi.reset();
  }
  return breakers.emplace(language, std::move(bi)).first->second.get();
}

UBreakIterator* CharacterBreaker() {
  static Breaker bi = [] {
    UErrorCode err = U_ZERO_ERROR;
    Breaker b(Icu().brkOpen(UBRK_CHARACTER, "", nullptr, 0, &err));  // the root locale's rules
    if (U_FAILURE(err)) b.reset();
    return b;
  }();
  return bi.get();
}

// The letters of Chinese and Japanese writing, by script: Han (with 々), hiragana, katakana.
enum class CjkLetter { None, Han, Hiragana, Katakana };
CjkLetter CjkLetterOf(UChar32 c) {
  UErrorCode e = U_ZERO_ERROR;
  switch (Icu().scriptGetScript(c, &e)) {
    case USCRIPT_HAN: return CjkLetter::Han;
    case USCRIPT_HIRAGANA: return CjkLetter::Hiragana;
    case USCRIPT_KATAKANA: return CjkLetter::Katakana;
    default: return CjkLetter::None;
  }
}

const char* ScriptTag(UScriptCode s) {
  if (!IsRealScript(s)) return "Latn";
  const char* tag = Icu().scriptGetShortName(s);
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
    UBiDi* bidi = Icu().bidiOpenSized(len, 0, &err);
    UBiDiLevel paraLevel = m_options.direction == BaseDirection::RightToLeft   ? 1
                           : m_options.direction == BaseDirection::LeftToRight ? 0
                                                                               : UBIDI_DEFAULT_LTR;
    if (U_SUCCESS(err)) Icu().bidiSetPara(bidi, chars, len, paraLevel, nullptr, &err);
    if (U_SUCCESS(err)) {
      m_rtl = Icu().bidiGetParaLevel(bidi) & 1;
      const UBiDiLevel* l = Icu().bidiGetLevels(bidi, &err);
      if (U_SUCCESS(err)) std::copy(l, l + len, levels.begin());
    } else {
      Debug::LogError(std::string("Bidirectional analysis failed: ") + Icu().errorName(err));
      m_rtl = m_options.direction == BaseDirection::RightToLeft;
      std::fill(levels.begin(), levels.end(), static_cast<UBiDiLevel>(m_rtl));
    }
    if (bidi) Icu().bidiClose(bidi);

    // Scripts: common and inherited characters take the script before them (or the first one after)
    // within their stretch of one bidi level, so that the digits and signs of an equation inside Arabic
    // stay one left-to-right run in the base face. A right-to-left stretch without letters (" : "
    // between numbers) takes the script around it.
    std::vector<UScriptCode> own(static_cast<size_t>(len), USCRIPT_COMMON);
    for (int32_t i = 0; i < len; i = m_para.text.moveIndex32(i, 1)) {
      UErrorCode e = U_ZERO_ERROR;
      own[static_cast<size_t>(i)] = ShapingScript(Icu().scriptGetScript(m_para.text.char32At(i), &e));
      if (U16_IS_LEAD(m_para.text.charAt(i)) && i + 1 < len)
        own[static_cast<size_t>(i + 1)] = own[static_cast<size_t>(i)];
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
    return Icu().isUWhiteSpace(c) || IsBidiControl(c);
  }

  int32_t TrimEnd(int32_t a, int32_t b) const {
    while (b > a && IsSpace(b - 1)) --b;
    return b;
  }

  // Whether the line may break before `p` in Chinese or Japanese writing, which ICU breaks between
  // any two characters (inside words: "1日じゅ / う"). Without a dictionary, phrases are found this way:
  // a paragraph holding U+200B breaks there only (the translator marks its phrases); otherwise the
  // line breaks where the script changes to Han or katakana (after a particle, before a word written
  // in kanji or katakana), never inside a run of one script, before hiragana (endings and particles)
  // or between a digit and its counter. Spaces, punctuation and text of other scripts keep ICU's
  // breaks.
  bool PhraseBreak(int32_t p, bool marked) const {
    const UChar32 before = m_para.text.char32At(m_para.text.moveIndex32(p, -1)), after = m_para.text.char32At(p);
    if (before == kZeroWidthSpace) return true;
    const CjkLetter b = CjkLetterOf(before), a = CjkLetterOf(after);
    if (b == CjkLetter::None && a == CjkLetter::None) return true;
    auto loose = [](UChar32 c) { return Icu().isUWhiteSpace(c) || Icu().isPunct(c); };
    if (loose(before) || loose(after)) return true;
    if (marked) return false;
    return b != CjkLetter::None && a != CjkLetter::None && a != b && a != CjkLetter::Hiragana;
  }

  std::vector<std::pair<int32_t, int32_t>> BreakLines() {
    int32_t len = m_para.text.length();
    std::vector<std::pair<int32_t, int32_t>> lines;
    UBreakIterator* bi = m_options.maxWidth > 0 ? LineBreaker(m_language) : nullptr;
    if (!bi) {
      lines.emplace_back(0, len);
      return lines;
    }
    std::vector<int32_t> breaks;
    UErrorCode err = U_ZERO_ERROR;
    Icu().brkSetText(bi, m_para.text.getBuffer(), len, &err);
    for (int32_t p = Icu().brkFirst(bi); p != UBRK_DONE; p = Icu().brkNext(bi)) breaks.push_back(p);
    if (breaks.empty() || breaks.front() != 0) breaks.insert(breaks.begin(), 0);
    if (breaks.back() != len) breaks.push_back(len);
    // Phrases: ICU's breaks less those inside Chinese and Japanese phrases.
    const bool marked = m_para.text.indexOf(static_cast<UChar>(kZeroWidthSpace)) >= 0;
    std::vector<int32_t> phrases;
    for (size_t k = 0; k < breaks.size(); ++k) {
      if (k == 0 || k + 1 == breaks.size() || PhraseBreak(breaks[k], marked)) phrases.push_back(breaks[k]);
    }

    int32_t lineStart = 0;
    float lineWidth = 0;
    Fill(phrases, lines, lineStart, lineWidth, [&](int32_t a, int32_t b) {
      // A phrase wider than a whole line breaks at ICU's breaks inside it, and a word wider than a
      // whole line between characters (grapheme clusters).
      std::vector<int32_t> inner;
      for (int32_t p : breaks) {
        if (p >= a && p < b) inner.push_back(p);
      }
      inner.push_back(b);
      float width = 0;
      Fill(inner, lines, lineStart, width, [&](int32_t x, int32_t y) { return SplitLongWord(x, y, lines, lineStart); });
      return width;
    });
    lines.emplace_back(lineStart, len);
    return lines;
  }

  // Puts the pieces between consecutive `bounds` on lines, a new line when the next piece would not
  // fit; a piece wider than a whole line goes to `tooWide`, which breaks it and returns the width its
  // last line took. Lines end in `lines`; the open one starts at `lineStart` and is `lineWidth` wide.
  template <class TooWide>
  void Fill(const std::vector<int32_t>& bounds, std::vector<std::pair<int32_t, int32_t>>& lines, int32_t& lineStart,
            float& lineWidth, TooWide tooWide) {
    const float maxWidth = m_options.maxWidth;
    for (size_t k = 0; k + 1 < bounds.size(); ++k) {
      int32_t a = bounds[k], b = bounds[k + 1];
      int32_t trimmed = TrimEnd(a, b);
      float ink = Measure(a, trimmed);
      if (a > lineStart && lineWidth + ink > maxWidth) {
        lines.emplace_back(lineStart, a);
        lineStart = a;
        lineWidth = 0;
      }
      if (a == lineStart && ink > maxWidth) {
        lineWidth = tooWide(a, trimmed);
      } else {
        lineWidth += ink;
      }
      lineWidth += Measure(trimmed, b);
    }
  }

  float SplitLongWord(int32_t a, int32_t b, std::vector<std::pair<int32_t, int32_t>>& lines, int32_t& lineStart) {
    UBreakIterator* chars = CharacterBreaker();
    std::vector<int32_t> cuts;
    if (chars) {
      UErrorCode err = U_ZERO_ERROR;
      Icu().brkSetText(chars, m_para.text.getBuffer(), m_para.text.length(), &err);
      for (int32_t p = a; p != UBRK_DONE && p < b; p = Icu().brkFollowing(chars, p)) cuts.push_back(p);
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
        std::reverse(line.runs.begin() + static_cast<std::ptrdiff_t>(i),
                     line.runs.begin() + static_cast<std::ptrdiff_t>(j));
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

}  // namespace

void LayOutParagraph(std::string_view source, size_t begin, size_t end, const LayoutOptions& options, FacePicker& picker,
                     const std::string& language, std::vector<Line>& out, std::vector<Face*>& usedFaces) {
  ParagraphLayout(source, begin, end, options, picker, language).Run(out, usedFaces);
}

}  // namespace engine::text
