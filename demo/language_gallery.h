// The languages panel of the gallery: one line in each of the 31 languages of the translation file
// (the app's title and the profile-switch question) and a mixed line with equations inside Arabic, for
// reviewing shaping, direction, fallback fonts and regional CJK faces on one screen.
#pragma once
#include <string>
#include <vector>

namespace engine {
class Object;
}

namespace app {

struct LanguageLine {
  std::string language;  // the column name ("PL")
  std::string text;
};

// The 31 lines in the order of the file's columns, from the translation file at `path`; empty (logged)
// when the file cannot be read.
std::vector<LanguageLine> LanguageGalleryLines(const std::string& path);
// Arabic with two equations isolated left to right: "calculate 56 : 8 = ? then 7 × 8 = 56".
const std::string& MixedArabicEquationLine();

// A full-screen panel "Languages" under `canvas` (inactive), with the lines and a "Back" button that
// hides it again; the lines come from the shipped translation file.
engine::Object* AddLanguagePanel(engine::Object* canvas);

}  // namespace app
