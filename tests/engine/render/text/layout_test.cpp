// Shaping, direction, font fallback and line breaking of the text layout, with the Noto fonts of the
// set-up script.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/render/text/font_cache.h"
#include "engine/render/text/layout.h"

namespace engine::text {
namespace {

LayoutOptions Options(float maxWidth = 0, std::string language = "") {
  LayoutOptions o;
  o.pixelSize = 32;
  o.maxWidth = maxWidth;
  o.language = std::move(language);
  return o;
}

// All runs of all lines.
std::vector<GlyphRun> Runs(const Layout& l) {
  std::vector<GlyphRun> out;
  for (const Line& line : l.lines) out.insert(out.end(), line.runs.begin(), line.runs.end());
  return out;
}

// The run holding `needle` and the line x of the needle's first character edge.
struct Found {
  const GlyphRun* run = nullptr;
  float edge = 0;
};
Found Find(const Layout& l, std::string_view needle) {
  for (const Line& line : l.lines) {
    for (const GlyphRun& r : line.runs) {
      size_t at = r.text.find(needle);
      if (at != std::string::npos) return {&r, line.x + CharacterEdge(r, at)};
    }
  }
  return {};
}

std::string LineText(std::string_view source, const Line& line) {
  return std::string(source.substr(line.sourceStart, line.sourceEnd - line.sourceStart));
}

TEST(TextShaping, JoinedScriptsAreNarrowerOrWiderThanTheirIsolatedLetters) {
  // Arabic letters join (medial forms are narrower); a Devanagari conjunct fuses its consonants.
  struct Case {
    const char* word;
    std::vector<const char*> letters;
    const char* script;
  } cases[] = {
      {"\u0628\u0628\u0628\u0628", {"\u0628", "\u0628", "\u0628", "\u0628"}, "Arab"},
      {"\u0643\u062A\u0627\u0628", {"\u0643", "\u062A", "\u0627", "\u0628"}, "Arab"},
      {"\u0915\u094D\u0937", {"\u0915", "\u094D", "\u0937"}, "Deva"},
  };
  for (const Case& c : cases) {
    Layout word = LayOut(c.word, Options());
    ASSERT_EQ(word.lines.size(), 1u) << c.word;
    ASSERT_EQ(word.lines[0].runs.size(), 1u) << c.word;
    EXPECT_EQ(word.lines[0].runs[0].script, c.script);
    float sum = 0;
    for (const char* letter : c.letters) sum += LayOut(letter, Options()).width;
    EXPECT_GT(std::abs(word.width - sum), 4.f) << c.word << " shaped " << word.width << " isolated " << sum;
  }
}

TEST(TextDirection, ArabicRunsRightToLeftWithNumbersLeftToRight) {
  const std::string text = "\u0645\u0627 \u0646\u0627\u062A\u062C 56 : 8 = \u061F";
  Layout l = LayOut(text, Options());
  ASSERT_EQ(l.lines.size(), 1u);
  EXPECT_TRUE(l.lines[0].rtl);
  Found five = Find(l, "56"), six = Find(l, "6"), eight = Find(l, "8"), word = Find(l, "\u0646\u0627\u062A\u062C");
  ASSERT_TRUE(five.run && six.run && eight.run && word.run);
  EXPECT_FALSE(five.run->rtl);
  EXPECT_TRUE(word.run->rtl);
  EXPECT_LT(five.edge, six.edge) << "the digits of 56 keep their order";
  // Read from the right: the Arabic words, then 56, then 8.
  EXPECT_GT(word.run->x, five.run->x);
  EXPECT_GT(five.edge, eight.edge);
}

TEST(TextDirection, IsolatedEquationInsideArabicReadsLeftToRight) {
  const std::string text = "\u0646\u0627\u062A\u062C \u20667 \u00D7 8 = 56\u2069 \u0635\u062D\u064A\u062D";
  Layout l = LayOut(text, Options());
  ASSERT_EQ(l.lines.size(), 1u);
  std::vector<float> edges;
  for (const char* part : {"7", "\u00D7", "8", "=", "5", "6"}) {
    Found f = Find(l, part);
    ASSERT_TRUE(f.run) << part;
    edges.push_back(f.edge);
  }
  for (size_t i = 1; i < edges.size(); ++i) EXPECT_LT(edges[i - 1], edges[i]) << i;
  // The first Arabic word stands right of the equation, the last one left of it.
  EXPECT_GT(Find(l, "\u0646\u0627\u062A\u062C").run->x, edges.back());
  EXPECT_LT(Find(l, "\u0635\u062D\u064A\u062D").run->x, edges.front());
  for (const GlyphRun& r : Runs(l)) EXPECT_EQ(r.text.find("\u2066"), std::string::npos) << "controls are not drawn";
}

TEST(TextDirection, ParagraphsAlignByTheirOwnDirection) {
  const std::string text =
      "Times tables for everyone\n\u062C\u062F\u0648\u0644 \u0627\u0644\u0636\u0631\u0628\n56 : 8 = ?";
  Layout l = LayOut(text, Options());
  ASSERT_EQ(l.lines.size(), 3u);
  EXPECT_FALSE(l.lines[0].rtl);
  EXPECT_TRUE(l.lines[1].rtl);
  EXPECT_FALSE(l.lines[2].rtl) << "an equation alone has no strong letter and reads left to right";
  EXPECT_EQ(l.lines[0].x, 0);
  EXPECT_EQ(l.lines[1].x, std::round(l.width - l.lines[1].width)) << "right-to-left goes right";
  EXPECT_EQ(l.lines[2].x, 0);
  EXPECT_EQ(l.column, 0);

  LayoutOptions keepLeft = Options();
  keepLeft.rightToLeftAlignsRight = false;
  EXPECT_EQ(LayOut(text, keepLeft).lines[1].x, 0);
  Layout arabic = LayOut("\u062C\u062F\u0648\u0644", Options());
  EXPECT_EQ(arabic.column, 2);
  LayoutOptions centred = Options();
  centred.align = HAlign::Center;
  EXPECT_EQ(LayOut("\u062C\u062F\u0648\u0644", centred).column, 1);
}

TEST(TextFallback, CharactersMissingFromTheScriptFaceComeFromTheFamilyList) {
  // Noto Sans Arabic has no multiplication sign or equals sign.
  const std::string text = "\u0627\u0644\u0636\u0631\u0628 \u00D7 \u0648 =";
  Layout l = LayOut(text, Options());
  Found times = Find(l, "\u00D7"), equals = Find(l, "="), arabic = Find(l, "\u0627\u0644\u0636\u0631\u0628");
  ASSERT_TRUE(times.run && equals.run && arabic.run);
  EXPECT_EQ(arabic.run->family, "Noto Sans Arabic");
  EXPECT_EQ(times.run->family, "Noto Sans");
  EXPECT_EQ(equals.run->family, "Noto Sans");
  EXPECT_EQ(times.run->script, "Arab") << "the sign still shapes with the script around it";
  // Han inside a Latin sentence comes from a CJK face.
  EXPECT_EQ(Find(LayOut("Kanji \u4E5D", Options()), "\u4E5D").run->family, "Noto Sans CJK SC");
}

TEST(TextFallback, HanTakesTheRegionalFaceOfTheLanguage) {
  struct Case {
    const char* text;
    const char* language;
    const char* family;
  } cases[] = {
      {"\u4E5D\u4E5D", "ja", "Noto Sans CJK JP"},
      {"\u4E5D\u4E5D", "zh", "Noto Sans CJK SC"},
      {"\u4E5D\u4E5D", "ko", "Noto Sans CJK KR"},
      {"\u304B\u3051\u7B97", "", "Noto Sans CJK JP"},  // kana tell Japanese apart without a language
      {"\uAD6C\uAD6C\uB2E8", "", "Noto Sans CJK KR"},
      {"\u4E58\u6CD5", "", "Noto Sans CJK SC"},
  };
  std::set<std::pair<std::string, long>> faces;
  for (const Case& c : cases) {
    Layout l = LayOut(c.text, Options(0, c.language));
    ASSERT_EQ(Runs(l).size(), 1u) << c.text;
    EXPECT_EQ(Runs(l)[0].family, c.family) << c.text << " " << c.language;
    auto file = FontCache::Instance().Resolve(c.family, false);
    ASSERT_TRUE(file) << c.family;
    faces.insert({file->path, file->faceIndex});
  }
  EXPECT_EQ(faces.size(), 3u) << "three distinct faces of the collection";
}

TEST(TextLineBreaking, ThaiBreaksOnlyAtWordBoundaries) {
  // "I like to eat fried rice", written without spaces: ฉัน ชอบ กิน ข้าว ผัด.
  const std::vector<std::string> words = {"\u0E09\u0E31\u0E19", "\u0E0A\u0E2D\u0E1A", "\u0E01\u0E34\u0E19",
                                          "\u0E02\u0E49\u0E32\u0E27", "\u0E1C\u0E31\u0E14"};
  std::string text;
  std::set<size_t> boundaries{0};
  for (const std::string& w : words) {
    text += w;
    boundaries.insert(text.size());
  }
  float full = LayOut(text, Options()).width;
  for (float fraction : {0.3f, 0.45f, 0.6f}) {
    Layout l = LayOut(text, Options(full * fraction, "th"));
    EXPECT_GT(l.lines.size(), 1u) << fraction;
    for (const Line& line : l.lines) {
      EXPECT_TRUE(boundaries.count(line.sourceStart) && boundaries.count(line.sourceEnd))
          << "line '" << LineText(text, line) << "' cuts a word at width " << full * fraction;
      EXPECT_LE(line.width, full * fraction + 1);
    }
  }
}

TEST(TextLineBreaking, ChineseBreaksBetweenCharactersAndLatinAtSpaces) {
  const std::string chinese = "\u8FD9\u4E9B\u6570\u5B57\u4E0D\u80FD\u642D\u914D\u5728\u4E00\u8D77";
  float one = LayOut("\u8FD9", Options()).width;
  Layout l = LayOut(chinese, Options(one * 4.5f, "zh"));
  EXPECT_EQ(l.lines.size(), 3u);
  std::string joined;
  for (const Line& line : l.lines) {
    joined += LineText(chinese, line);
    EXPECT_LE(line.width, one * 4.5f + 1);
  }
  EXPECT_EQ(joined, chinese);

  const std::string latin = "Tabliczka mno\u017Cenia";
  Layout wrapped = LayOut(latin, Options(LayOut("Tabliczka mno", Options()).width));
  ASSERT_EQ(wrapped.lines.size(), 2u);
  EXPECT_EQ(LineText(latin, wrapped.lines[0]), "Tabliczka") << "the trailing space is not part of the line";
  EXPECT_EQ(LineText(latin, wrapped.lines[1]), "mno\u017Cenia");
  EXPECT_GT(wrapped.lines[1].y, wrapped.lines[0].y);

  // A word wider than the whole width is cut between characters rather than overflowing.
  Layout cut = LayOut("Einsdurcheins", Options(LayOut("Eins", Options()).width));
  EXPECT_GE(cut.lines.size(), 3u);
  for (const Line& line : cut.lines) EXPECT_FALSE(line.runs.empty());
}

// Chinese and Japanese lines break between phrases where a phrase fits: at the translator's U+200B
// marks, or, unmarked, where the script turns to kanji or katakana; never inside a run of kana.
TEST(TextLineBreaking, ChineseAndJapaneseBreakBetweenPhrasesThatFit) {
  const std::string zw = "\u200B";
  const struct {
    const char* language;
    std::vector<std::string> phrases;  // joined (with U+200B when marked) into the text
    bool marked;
  } cases[] = {
      // "Watch a short video and have no ads for a whole day?"
      {"ja", {"みじかい", "どうがを", "見て、", "1日じゅう", "こうこくなしに", "する？"}, true},
      // "Watch a short video, a whole day without adverts?"
      {"zh", {"看一个", "短视频，", "一整天", "都没有", "广告？"}, true},
      // Unmarked Japanese: "Delete the progress" as "きろくを" + "リセット" + "します".
      {"ja", {"きろくを", "リセットします"}, false},
  };
  for (const auto& c : cases) {
    std::string text;
    std::set<size_t> ends{0};
    size_t longest = 0;
    for (size_t i = 0; i < c.phrases.size(); ++i) {
      text += c.phrases[i];
      ends.insert(text.size());
      if (c.marked && i + 1 < c.phrases.size()) {
        text += zw;
        ends.insert(text.size());
      }
      longest = std::max(longest, c.phrases[i].size());
    }
    const float widest = [&] {
      float w = 0;
      for (const std::string& p : c.phrases) w = std::max(w, LayOut(p, Options(0, c.language)).width);
      return w;
    }();
    const float full = LayOut(text, Options(0, c.language)).width;
    for (float width : {widest + 2, widest * 1.5f, full * 0.55f}) {
      if (width >= full || width < widest) continue;
      Layout l = LayOut(text, Options(width, c.language));
      EXPECT_GT(l.lines.size(), 1u) << text << " at " << width;
      for (const Line& line : l.lines) {
        EXPECT_TRUE(ends.count(line.sourceStart) && ends.count(line.sourceEnd))
            << "line '" << LineText(text, line) << "' cuts a phrase of '" << text << "' at width " << width;
        EXPECT_LE(line.width, width + 1) << LineText(text, line);
      }
    }
  }
  // A phrase wider than the line still breaks, between characters.
  const std::string kana = "じゅうこうこくなしにする";
  const float one = LayOut("じ", Options(0, "ja")).width;
  Layout cut = LayOut(kana, Options(one * 5.5f, "ja"));
  EXPECT_EQ(cut.lines.size(), 3u);
  for (const Line& line : cut.lines) EXPECT_LE(line.width, one * 5.5f + 1);
  // The marks take no room.
  EXPECT_NEAR(LayOut("見て" + zw + "ね", Options(0, "ja")).width, LayOut("見てね", Options(0, "ja")).width, 1);
}

TEST(TextLineBreaking, WrappedArabicKeepsReadingOrderAcrossLines) {
  // Three words; at a width of about two words the first two (rightmost when read) stay on line one.
  const std::string w1 = "\u0647\u0630\u0647", w2 = "\u0627\u0644\u0623\u0639\u062F\u0627\u062F",
                    w3 = "\u0645\u0639\u064B\u0627";
  const std::string text = w1 + " " + w2 + " " + w3;
  float two = LayOut(w1 + " " + w2, Options()).width;
  Layout l = LayOut(text, Options(two + 2));
  ASSERT_EQ(l.lines.size(), 2u);
  EXPECT_EQ(LineText(text, l.lines[0]), w1 + " " + w2);
  EXPECT_EQ(LineText(text, l.lines[1]), w3);
  EXPECT_GT(Find(l, w1).edge, Find(l, w2).edge);
}

TEST(TextDrawing, DrawsInkWhereTheRunsAre) {
  Layout l = LayOut("\u062C\u062F\u0648\u0644 7 \u00D7 8", Options());
  Picture p = Draw(l);
  ASSERT_EQ(p.width(), static_cast<int>(std::ceil(l.width)) + 2);
  ASSERT_EQ(p.height(), static_cast<int>(std::ceil(l.height)) + 2);
  for (const GlyphRun& r : Runs(l)) {
    int ink = 0;
    for (int y = 0; y < p.height(); ++y) {
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) ink += p.GetPixel(x, y).a > 128;
    }
    if (r.text != " ") {
      EXPECT_GT(ink, 10) << r.text;
    }
  }
  EXPECT_TRUE(Draw(LayOut("", Options())).empty());
  EXPECT_EQ(LayOut("", Options()).lines.size(), 1u) << "an empty text still has one (empty) line";
}


}  // namespace
}  // namespace engine::text

namespace engine::text {
namespace {

TEST(TextEdgeCases, OddInputsLayOutAndDrawWithoutLosingText) {
  struct Case {
    const char* name;
    std::string text;
    float maxWidth;
    size_t lines;
  } cases[] = {
      {"damaged UTF-8",
       "ab\xff\xfe"
       "cd\xe2\x82",
       0, 1},
      {"empty paragraphs", "\n\n", 0, 3},
      {"CRLF line ends", "one\r\ntwo", 0, 2},
      {"only spaces", "   ", 0, 1},
      {"only bidi controls", "\u2066\u2069", 0, 1},
      {"a lone combining mark", "\u0301", 0, 1},
      {"Latin at one pixel", "Tak", 1, 3},
      {"Thai at one pixel", "\u0E01\u0E34\u0E19", 1, 2},  // กิน: two clusters, the vowel stays on its consonant
      {"Chinese at one pixel", "\u4E58\u6CD5", 1, 2},
      {"emoji outside every face", "7 \U0001F600", 0, 1},
  };
  for (const Case& c : cases) {
    Layout l = LayOut(c.text, Options(c.maxWidth));
    EXPECT_EQ(l.lines.size(), c.lines) << c.name;
    for (const Line& line : l.lines) {
      EXPECT_LE(line.sourceStart, line.sourceEnd) << c.name;
      EXPECT_LE(line.sourceEnd, c.text.size()) << c.name;
      for (const GlyphRun& r : line.runs) EXPECT_FALSE(r.family.empty()) << c.name;
    }
    Picture p = Draw(l);
    EXPECT_EQ(p.empty(), l.width <= 0) << c.name;
  }
}

}  // namespace
}  // namespace engine::text
