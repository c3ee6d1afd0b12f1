// The translation service on the shipped file: reading and parsing the whole file, and 10,000
// look-ups, beside plainly reading the file's bytes (the baseline) in the same run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/application.h"
#include "engine/platform/player_prefs.h"
#include "engine/scene/scene.h"
#include "localisation/i18n.h"
#include "localisation/translation_file.h"

namespace {

const std::string kPath = std::string(TT_SOURCE_DIR) + "/assets/translations.csv";

std::string ReadBytes() {
  std::ifstream in(kPath, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return std::move(out).str();
}

void BM_ReadFileBytes(benchmark::State& state) {
  for (auto _ : state) {
    std::string bytes = ReadBytes();
    benchmark::DoNotOptimize(bytes.data());
  }
}
BENCHMARK(BM_ReadFileBytes);

void BM_ReadAndParseFile(benchmark::State& state) {
  for (auto _ : state) {
    I18N service;  // a fresh service each time: parsing also fills its language columns
    auto langs = service._parseLanguage(TextAsset::FromFile(kPath));
    benchmark::DoNotOptimize(langs.size());
  }
}
BENCHMARK(BM_ReadAndParseFile);

// 10,000 look-ups of the file's keys in turn, Polish, with parameters where the text takes them.
void BM_TenThousandLookups(benchmark::State& state) {
  TextAsset file = TextAsset::FromFile(kPath);
  std::vector<std::string> keys;
  for (std::string_view line : translation_file::SplitLines(*file.text)) {
    if (line.starts_with("^")) keys.emplace_back(translation_file::SplitCells(line, ",")[0]);
  }
  // The service as the app has it, with its language preference kept in a scratch directory.
  std::string pattern = (std::filesystem::temp_directory_path() / "tt_i18n_bench_XXXXXX").string();
  std::vector<char> dir(pattern.begin(), pattern.end());
  dir.push_back('\0');
  if (!mkdtemp(dir.data())) {
    state.SkipWithError("no scratch directory");
    return;
  }
  engine::Application::SetPersistentDataPath(dir.data());
  engine::Scene scene;
  engine::Object* holder = scene.CreateObject("I18N", nullptr, false);
  I18N& service = *holder->AddComponent<I18N>(file);
  I18N::instance(&service);
  service.setLanguage(LanguageCode::PL);
  const std::vector<std::string> params = {"3"};
  for (auto _ : state) {
    size_t total = 0;
    for (int i = 0; i < 10000; ++i) {
      const std::string& key = keys[static_cast<size_t>(i) % keys.size()];
      total += (i % 7 == 0 ? service.getValue(key, params) : service.getValue(key)).size();
    }
    benchmark::DoNotOptimize(total);
  }
  engine::PlayerPrefs::Reload();
  engine::Application::SetPersistentDataPath("");
  std::filesystem::remove_all(dir.data());
}
BENCHMARK(BM_TenThousandLookups);

}  // namespace
