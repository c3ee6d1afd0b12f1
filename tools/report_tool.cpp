/*
 * Writes a report about one profile and mode as PDF, PNG or CSV. ReportMain parses the options,
 * checks the output path and option values, then points the preferences at the data directory and
 * loads the profile, whose own mode and language fill in what was not given. The CSV branch needs
 * only the answer rows and returns early; the drawn formats also need the summarized history and
 * the translated texts. Problems with the arguments or the choice of profile give status 2, failed
 * reading or writing gives 1.
 */
#include "tools/report_tool.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/mode.h"
#include "core/user_format.h"
#include "engine/platform/application.h"
#include "engine/platform/asset_root.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/settings.h"
#include "history/fluency.h"
#include "history/history_service.h"
#include "localisation/translation_file.h"
#include "report/report_data.h"
#include "report/report_drawing.h"
#include "storage/file_io.h"
#include "storage/gzip.h"

namespace tools {
namespace {

constexpr int kFault = 1;
constexpr int kUsage = 2;
constexpr int kMaxDays = 366;

// The stream is a parameter because requested help goes to standard output, while the text after a
// usage mistake goes to standard error.
void PrintUsage(std::FILE* to) {
  std::fprintf(to,
               "usage: timestables report [--data-dir DIR] [--profile NICK] [--mode multiplication|division]\n"
               "                          [--days N] [--language XX] --out FILE\n"
               "writes the parents' report of one profile and mode; FILE ending in .pdf, .png or .csv\n"
               "(CSV: one row per answer). Defaults: the current profile, its mode and language, 14 days\n"
               "(1 to %d).\n",
               kMaxDays);
}

int Usage(const std::string& problem) {
  std::fprintf(stderr, "timestables report: %s\n", problem.c_str());
  PrintUsage(stderr);
  return kUsage;
}

int Fault(const std::string& problem) {
  std::fprintf(stderr, "timestables report: %s\n", problem.c_str());
  return kFault;
}

std::string Lower(std::string text) {
  // The lambda takes unsigned char because tolower is undefined for negative values, which a plain
  // char above 127 can be.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

// An empty string means that the option was not given. This is unambiguous because Parse refuses
// empty values.
struct Arguments {
  std::string dataDir, profile, mode, days, language, out;
  bool help = false;
};

// Fills `a`; an empty result means fine, else the problem.
std::string Parse(int argc, char** argv, Arguments& a) {
  // Pairs an option name with the member it fills, so a new option that takes a value needs only a
  // field and an entry here.
  const struct {
    const char* name;
    std::string Arguments::*field;
  } valued[] = {{"--data-dir", &Arguments::dataDir}, {"--profile", &Arguments::profile},   {"--mode", &Arguments::mode},
                {"--days", &Arguments::days},        {"--language", &Arguments::language}, {"--out", &Arguments::out}};
  std::vector<std::string> seen;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    // Parsing goes on after the help flag, so a mistake in a later argument is still reported
    // instead of the help.
    if (arg == "--help" || arg == "-h") {
      a.help = true;
      continue;
    }
    std::string name(arg), value;
    bool inline_value = false;
    // Only the first equals sign splits: "--out=a=b.csv" gives the name --out and the value
    // a=b.csv.
    if (auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
      name = std::string(arg.substr(0, eq));
      value = std::string(arg.substr(eq + 1));
      inline_value = true;
    }
    auto option = std::find_if(std::begin(valued), std::end(valued), [&](const auto& o) { return name == o.name; });
    if (option == std::end(valued)) return "unknown argument \"" + std::string(arg) + "\"";
    // The name is compared after the split, so "--days 7 --days=8" also counts as given twice.
    if (std::find(seen.begin(), seen.end(), name) != seen.end()) return name + " given twice";
    seen.push_back(name);
    if (!inline_value) {
      if (i + 1 >= argc) return name + " needs a value";
      // The next argument is taken as it stands, even if it begins with dashes, and the loop then
      // steps over it.
      value = argv[++i];
    }
    // Catches both "--days=" and an empty argument after the name.
    if (value.empty()) return name + " needs a value";
    a.*(option->field) = value;
  }
  return {};
}

// Reads, decompresses and deserializes one profile. The path is put in front of the messages of
// the last two steps; the message of the file read is passed on as it is.
bool ReadProfile(const std::string& path, User& user, std::string& error) {
  std::vector<uint8_t> file, stream;
  if (!storage::ReadWholeFile(path, file, error, gzip::kMaxDecompressedSize)) return false;
  if (!gzip::Decompress(file.data(), file.size(), stream, error)) {
    error = path + ": " + error;
    return false;
  }
  user = User::Blank();
  if (!RecordFormat<User>::Deserialize(stream.data(), stream.size(), user, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

}  // namespace

int ReportMain(int argc, char** argv) {
  Arguments a;
  if (std::string problem = Parse(argc, argv, a); !problem.empty()) return Usage(problem);
  if (a.help) {
    PrintUsage(stdout);
    return 0;
  }
  if (a.out.empty()) return Usage("--out FILE is needed");

  // The output's kind, by its ending.
  const std::string ending = Lower(std::filesystem::path(a.out).extension().string());
  // The ending was lowered, so FILE.PDF is accepted. A file named just ".pdf" is refused, because
  // the standard library sees no extension in it.
  if (ending != ".pdf" && ending != ".png" && ending != ".csv")
    return Usage("\"" + a.out + "\" does not end in .pdf, .png or .csv");
  std::error_code ec;
  std::filesystem::path folder = std::filesystem::path(a.out).parent_path();
  // A bare file name has an empty parent path, which is_directory would not accept as a folder.
  if (folder.empty()) folder = ".";
  if (!std::filesystem::is_directory(folder, ec))
    return Fault("cannot write " + a.out + ": no folder " + folder.string());
  if (std::filesystem::is_directory(a.out, ec)) return Fault("cannot write " + a.out + ": it is a folder");

  int days = 14;
  if (!a.days.empty()) {
    auto [end, err] = std::from_chars(a.days.data(), a.days.data() + a.days.size(), days);
    // All characters must be used, so "14x" fails, as do "+7" and a leading space, which
    // from_chars doesn't accept. A number too large for int arrives as an error code.
    if (err != std::errc() || end != a.days.data() + a.days.size() || days < 1 || days > kMaxDays)
      return Usage("--days takes a whole number from 1 to " + std::to_string(kMaxDays) + ", not \"" + a.days + "\"");
  }
  // Stays empty when the option is absent, because the profile's own mode is known only after the
  // profile is loaded.
  std::optional<int32_t> mode;
  if (!a.mode.empty()) {
    const std::string m = Lower(a.mode);
    if (m == "multiplication") mode = static_cast<int32_t>(Mode::MULTIPLICATION);
    else if (m == "division") mode = static_cast<int32_t>(Mode::DIVISION);
    else return Usage("--mode is multiplication or division, not \"" + a.mode + "\"");
  }
  std::optional<LanguageCode> language;
  if (!a.language.empty()) {
    // Raised to upper case first, so "pl" finds the same language as "PL".
    language = translation_file::LanguageFromName(Upper(a.language));
    if (!language) return Usage("\"" + a.language + "\" is not one of the app's languages (EN, PL, JA, ...)");
  }

  // The data directory: read, never created or changed.
  if (!a.dataDir.empty()) {
    if (!std::filesystem::is_directory(a.dataDir, ec)) return Usage("no data directory " + a.dataDir);
    engine::Application::SetPersistentDataPath(a.dataDir);
  }
  const std::string dataDir = engine::Application::persistentDataPath();
  // Must follow the change of path and precede the GetString below, so that the current profile's
  // name comes from the chosen directory.
  engine::PlayerPrefs::Reload();
  std::string profile = a.profile;
  if (profile.empty()) profile = engine::PlayerPrefs::GetString("currentUserName", "DefaultUser");
  // Tested before the name is joined into a path, as it comes from the command line or the
  // preferences.
  if (!storage::IsSafeFileName(profile)) return Usage("\"" + profile + "\" is no profile name");
  const std::string profilePath = dataDir + "/UsersSave/" + profile + ".bin.gz";
  if (!storage::PathTaken(profilePath)) return Usage("no profile \"" + profile + "\" in " + dataDir);
  User user;
  std::string error;
  if (!ReadProfile(profilePath, user, error)) return Fault(error);
  // Any stored value other than DIVISION selects 1, even one outside the enum.
  if (!mode) mode = user.mode == static_cast<int32_t>(Mode::DIVISION) ? 0 : 1;
  if (!language) {
    // The stored code may lie outside the known languages; English is used then.
    const int32_t code = static_cast<int32_t>(user.langCode);
    language = code >= 0 && code < LANGUAGE_CODE_COUNT ? user.langCode : LanguageCode::EN;
  }

  const std::string historyPath = dataDir + "/" + HistoryService::kFileName;
  // Taken once, so the whole report counts its days back from a single moment.
  const auto now = std::chrono::system_clock::now();
  // The CSV is made from the answer rows alone, so it works without loading translations.csv.
  if (ending == ".csv") {
    std::vector<report::AnswerRow> rows;
    int64_t lastReset = 0;
    if (!report::ReadAnswers(historyPath, profile, *mode, rows, lastReset, error)) return Fault(error);
    if (!report::WriteFileAtomically(a.out, report::AnswersCsv(rows, days, now), error)) return Fault(error);
    return 0;
  }

  report::ReportData data;
  report::HistoryReader reader(historyPath);
  // Subcommands run before the settings are loaded: the threshold's default then.
  const int64_t fluentMs = engine::Settings::Has("history.fluentMs") ? history::FluentThresholdMs()
                                                                     : history::kDefaultFluentMs;
  // The threshold is passed in from here, so the reader need not know whether settings were
  // loaded.
  if (!reader.Read(profile, *mode, days, now, fluentMs, data, error)) return Fault(error);
  report::ReportTexts texts;
  if (!texts.Load(engine::AssetRoot::Resolve("translations.csv"), *language, error)) return Fault(error);
  // Other endings were refused at the start, so what is not .pdf here is .png.
  const bool written = ending == ".pdf" ? report::WritePdf(a.out, data, texts, error)
                                        : report::WritePng(a.out, data, texts, error);
  return written ? 0 : Fault(error);
}

}  // namespace tools
