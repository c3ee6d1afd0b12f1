// Every text of the shipped translation file can be drawn: the text layout finds a face for each of its
// characters in its language.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/text/font_cache.h"
#include "engine/render/text/layout.h"
#include "localisation/translation_file.h"

namespace engine::text {
namespace {

// The size is fixed at 32 pixels, so from one cell to the next only the language changes what the
// layout chooses.
LayoutOptions Options(std::string language) {
  LayoutOptions o;
  o.pixelSize = 32;
  o.language = std::move(language);
  return o;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(TextCoverage, EveryLanguageOfTheTranslationFileHasAFaceForEachCharacter) {
  // An unreadable file comes back as an empty string, which the two assertions below turn into a
  // failure instead of a loop over nothing.
  std::string file = ReadFile(std::string(TT_SOURCE_DIR) + "/assets/translations.csv");
  auto lines = translation_file::SplitLines(file);
  ASSERT_FALSE(lines.empty());
  auto header = translation_file::SplitCells(lines[0], ",");
  // One key column and 31 languages; the lower bound at the end counts on the same 31.
  ASSERT_EQ(header.size(), 32u);
  size_t checked = 0;
  for (auto line : lines) {
    // Only lines starting with '^' are entries, so the header and comment lines are passed over.
    if (line.empty() || line[0] != '^') continue;
    auto cells = translation_file::SplitCells(line, ",");
    // Cell 0 is the key. Both bounds are needed: a line may have fewer cells than the header, or
    // more.
    for (size_t k = 1; k < cells.size() && k < header.size(); ++k) {
      std::string language(header[k]);
      for (auto& ch : language) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      std::string text(cells[k]);
      Layout l = LayOut(text, Options(language));
      for (const Line& line : l.lines)
        for (const GlyphRun& r : line.runs) {
          Face* face = FontCache::Instance().Get(r.family, r.pixelSize, r.bold);
          ASSERT_NE(face, nullptr) << r.family;
          const auto* s = reinterpret_cast<const unsigned char*>(r.text.data());
          for (size_t i = 0; i < r.text.size();) {
            uint32_t c = s[i];
            // The lead byte gives the length of the UTF-8 sequence. For C5 BC, n is 2, C5 & 1F is
            // 5, and 5 << 6 | 3C gives U+017C.
            int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
            c = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
            for (int j = 1; j < n; ++j) c = (c << 6) | (s[i + j] & 0x3F);
            i += n;
            // The zero-width non-joiner and joiner have no picture of their own, so no face has to
            // provide them.
            if (c == 0x200C || c == 0x200D) continue;
            EXPECT_TRUE(face->Provides(c))
                << header[k] << " " << cells[0] << ": U+" << std::hex << c << " not in " << r.family;
          }
          ++checked;
        }
    }
  }
  // Counts glyph runs, not characters: more than 620 must have been looked at, or the loops
  // skipped most of the file.
  EXPECT_GT(checked, 31u * 20);
}

}  // namespace
}  // namespace engine::text
