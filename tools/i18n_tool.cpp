/*
 * Checks a translation file for faults, or prints the text that the translation service gives for
 * one key in one language. I18nMain picks the job by the first word and the argument count.
 * Checking prints a summary, then the findings about lines and headers, then the cell findings
 * gathered per language. A lookup points the preferences at a scratch directory first, runs the
 * real service inside a temporary scene, and removes the directory when that scene is gone.
 */
#include "tools/i18n_tool.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/platform/application.h"
#include "engine/platform/player_prefs.h"
#include "engine/scene/scene.h"
#include "localisation/i18n.h"
#include "localisation/text_asset.h"
#include "localisation/translation_file.h"

namespace tools {

namespace {

using translation_file::Finding;

constexpr int kFault = 1;
constexpr int kUsage = 2;

int Usage() {
  std::fprintf(stderr,
               "usage: timestables i18n check FILE\n"
               "       timestables i18n get FILE LANG KEY [PARAM ...]\n");
  return kUsage;
}

// Shows control characters of a cell so that a stray CR is visible.
std::string Visible(std::string_view s) {
  // A header cell of PL followed by a CR comes out as PL\r with a visible backslash and r, instead
  // of moving the terminal's cursor.
  std::string out;
  for (char c : s) {
    if (c == '\r') out += "\\r";
    else if (c == '\t') out += "\\t";
    else out += c;
  }
  return out;
}

int Check(const std::string& path) {
  TextAsset file = TextAsset::FromFile(path);
  if (!file.text) {
    std::fprintf(stderr, "timestables i18n: %s\n", file.error.c_str());
    return kFault;
  }
  translation_file::Report report = translation_file::Check(*file.text);

  std::string languages;
  // The space goes before each name, which is why the format string below has none after its
  // colon.
  for (LanguageCode code : report.languages) {
    languages += ' ';
    languages += translation_file::LanguageName(code);
  }
  std::printf("languages (%zu):%s\n", report.languages.size(), languages.c_str());
  std::printf("entries: %zu\n", report.entries);

  // Counts the findings printed by both loops, so that "no findings" appears only when neither
  // printed anything.
  size_t shown = 0;
  for (const Finding& f : report.findings) {
    std::string line = "line " + std::to_string(f.line) + ": ";
    switch (f.kind) {
      case Finding::Kind::NoHeader: std::printf("the file is empty: no header line\n"); break;
      case Finding::Kind::CarriageReturn:
        std::printf("%sCR character (the file must use LF line ends)\n", line.c_str());
        break;
      case Finding::Kind::BadHeaderCell:
        std::printf("%sheader cell \"%s\" is not a language name (the columns after it shift)\n", line.c_str(),
                    Visible(f.language).c_str());
        break;
      case Finding::Kind::KeyColumnIsLanguage:
        std::printf("%sthe first header cell \"%s\" names the key column and must not be a language\n", line.c_str(),
                    f.language.c_str());
        break;
      case Finding::Kind::ShortLine:
        std::printf("%s%s has %zu cells, expected %zu\n", line.c_str(), f.key.c_str(), f.cells, f.expected);
        break;
      case Finding::Kind::RepeatedKey:
        std::printf("%s%s repeats the key of an earlier entry (the first one counts)\n", line.c_str(), f.key.c_str());
        break;
      case Finding::Kind::RepeatedLanguage:
        std::printf("%sheader cell \"%s\" repeats a language of an earlier column (only the first is read)\n",
                    line.c_str(), f.language.c_str());
        break;
      case Finding::Kind::EmptyCell:
      // This continue belongs to the for loop, so it also skips the count below; the second loop
      // counts these findings when it lists them.
      case Finding::Kind::MissingCell: continue;  // listed per language below
    }
    ++shown;
  }
  // The cell findings grouped by language in one pass, each language listed once in header order.
  std::array<std::string, LANGUAGE_CODE_COUNT> keysOf;
  for (const Finding& f : report.findings) {
    bool cell = f.kind == Finding::Kind::EmptyCell || f.kind == Finding::Kind::MissingCell;
    if (!cell) continue;
    auto code = translation_file::LanguageFromName(f.language);
    // A name that is no language has no slot in the array, so it is skipped before the index is
    // formed.
    if (!code) continue;
    std::string& keys = keysOf[static_cast<size_t>(*code)];
    // The first key follows the colon after a space and later ones follow a comma: key A empty and
    // key B missing in one language give " A (empty), B (missing)".
    keys += keys.empty() ? " " : ", ";
    keys += f.key + (f.kind == Finding::Kind::EmptyCell ? " (empty)" : " (missing)");
    ++shown;
  }
  for (LanguageCode code : report.languages) {
    std::string& keys = keysOf[static_cast<size_t>(code)];
    if (keys.empty()) continue;
    std::string_view name = translation_file::LanguageName(code);
    // A string_view need not end in a zero byte, so its length is passed along with it.
    std::printf("%.*s:%s\n", static_cast<int>(name.size()), name.data(), keys.c_str());
    // Emptied after printing, so a language that occurs twice in the list is not printed again.
    keys.clear();
  }
  if (shown == 0) std::printf("no findings\n");
  // The status depends on structural faults alone; a file can have printed findings and still give
  // 0.
  return report.HasStructuralFault() ? kFault : 0;
}

// Runs the translation service itself on FILE, with preferences kept in a scratch directory so that
// looking up a text never changes the app's stored language.
int Get(const std::string& path, std::string_view language, std::string_view key,
        const std::vector<std::string>& parameters) {
  // Tested before anything is read or created, so a mistyped language counts as bad usage and
  // leaves no directory behind.
  if (!translation_file::LanguageFromName(language)) {
    std::fprintf(stderr, "timestables i18n: \"%.*s\" is not a language name\n", static_cast<int>(language.size()),
                 language.data());
    return kUsage;
  }
  TextAsset file = TextAsset::FromFile(path);
  if (!file.text) {
    std::fprintf(stderr, "timestables i18n: cannot read %s\n", path.c_str());
    return kFault;
  }

  std::error_code ec;
  std::string pattern = (std::filesystem::temp_directory_path(ec) / "timestables-i18n-XXXXXX").string();
  // mkdtemp replaces the six X characters in place, so it needs a writable buffer with a closing
  // zero byte.
  std::vector<char> scratch(pattern.begin(), pattern.end());
  scratch.push_back('\0');
  if (!mkdtemp(scratch.data())) {
    std::fprintf(stderr, "timestables i18n: cannot make a scratch directory\n");
    return kFault;
  }
  // The path has to change before the reload, or the preferences would be read from the app's own
  // directory and setLanguage would work on those.
  engine::Application::SetPersistentDataPath(scratch.data());
  engine::PlayerPrefs::Reload();

  std::string value;
  {
    // The inner block ends the scene, and the service with it, before the preferences are reloaded
    // and the directory is deleted. The result is kept in a string outside the block for that
    // reason.
    engine::Scene scene;
    engine::Object* holder = scene.CreateObject("I18N", nullptr, false);
    // The file's text moves into the service, so `file` must not be used after this line.
    I18N* service = holder->AddComponent<I18N>(std::move(file));
    I18N::instance(service);
    service->setLanguage(language);
    value = service->getValue(key, parameters);
  }
  engine::PlayerPrefs::Reload();
  // The error code overload does not throw, and a directory that can't be removed does not change
  // the result.
  std::filesystem::remove_all(scratch.data(), ec);

  // Written by length, so a percent sign or a zero byte in the text comes out unchanged.
  std::fwrite(value.data(), 1, value.size(), stdout);
  std::fputc('\n', stdout);
  return 0;
}

}  // namespace

int I18nMain(int argc, char** argv) {
  // argv[0] is left out, so args[0] is the word "check" or "get". The views point into argv and
  // copy nothing.
  std::vector<std::string_view> args(argv + 1, argv + argc);
  if (args.size() == 2 && args[0] == "check") return Check(std::string(args[1]));
  if (args.size() >= 4 && args[0] == "get") {
    // With exactly four arguments begin() + 4 equals end(), which gives an empty parameter list.
    std::vector<std::string> parameters(args.begin() + 4, args.end());
    return Get(std::string(args[1]), args[2], args[3], parameters);
  }
  return Usage();
}

}  // namespace tools
