/*
 * Holds a map from family and weight to a font file or a known miss, and carries it between runs
 * as JSON. Load first accepts or refuses the document as a whole by version and fingerprint, then
 * checks the stamp of each font file again. Find and Remember touch only the map; Save stamps the
 * files afresh and writes the whole map out.
 */
#include "engine/render/text/font_answers.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/platform/atomic_file.h"

namespace engine::text {
namespace {
constexpr int kVersion = 1;

// An unset variable and one set to nothing both read as empty, so they give the same fingerprint.
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

std::string UserFolder(const char* variable, const char* fallback) {
  std::string v = Env(variable);
  if (!v.empty()) return v;
  std::string home = Env("HOME");
  return home.empty() ? std::string() : home + "/" + fallback;
}
}  // namespace

std::string FontAnswers::Stamp(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return "-";
  // A time of 5 s and 20 ns with a size of 300 bytes gives "5000000020:300".
  return std::to_string(static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec) + ":" +
         std::to_string(static_cast<long long>(st.st_size));
}

std::string FontAnswers::Fingerprint() {
  const std::string cache = UserFolder("XDG_CACHE_HOME", ".cache"), config = UserFolder("XDG_CONFIG_HOME", ".config"),
                    data = UserFolder("XDG_DATA_HOME", ".local/share"), home = Env("HOME");
  std::string out = "FONTCONFIG_FILE=" + Env("FONTCONFIG_FILE") + " FONTCONFIG_PATH=" + Env("FONTCONFIG_PATH") +
                    " FONTCONFIG_SYSROOT=" + Env("FONTCONFIG_SYSROOT");
  // A folder's modification time moves when entries directly in it are added, removed or renamed,
  // not for changes deeper down, so conf.d needs its own entry beside its parent.
  for (const std::string& folder :
       {std::string("/etc/fonts"), std::string("/etc/fonts/conf.d"), std::string("/usr/share/fonts"),
        std::string("/usr/local/share/fonts"), std::string("/var/cache/fontconfig"), cache + "/fontconfig",
        config + "/fontconfig", config + "/fontconfig/conf.d", data + "/fonts", home + "/.fonts"}) {
    // A folder that is not there is left out: fontconfig finds the same fonts under any home without
    // font folders of its own, and a folder made later still changes the line.
    if (std::string stamp = Stamp(folder); stamp != "-") out += " " + folder + "=" + stamp;
  }
  return out;
}

void FontAnswers::Load(const std::string& path, const std::string& fingerprint) {
  // Cleared before anything is read, so each early return below leaves an empty, unchanged set.
  m_answers.clear();
  m_changed = false;
  std::string text;
  if (!ReadFile(path, &text, nullptr, size_t(1) << 20)) return;
  // With exceptions off, damaged text gives a discarded value, which the is_object test turns
  // away.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (!doc.is_object() || doc.value("version", 0) != kVersion || !doc.contains("fingerprint") ||
      doc["fingerprint"] != fingerprint || !doc.contains("answers") || !doc["answers"].is_array()) {
    return;
  }
  for (const auto& a : doc["answers"]) {
    if (!a.is_object() || !a.contains("family") || !a["family"].is_string() || !a.contains("bold") ||
        !a["bold"].is_boolean()) {
      continue;
    }
    std::optional<FontFile> file;
    // A null path is a remembered miss: `file` stays empty and there is no stamp to compare.
    if (a.contains("path") && a["path"].is_string()) {
      file = FontFile{a["path"].get<std::string>(), a.value("index", 0L)};
      if (!a.contains("stamp") || !a["stamp"].is_string() || a["stamp"] != Stamp(file->path)) continue;
    }
    m_answers[{a["family"].get<std::string>(), a["bold"].get<bool>()}] = file;
  }
}

std::optional<std::optional<FontFile>> FontAnswers::Find(const std::string& family, bool bold) const {
  auto it = m_answers.find({family, bold});
  if (it == m_answers.end()) return std::nullopt;
  return it->second;
}

void FontAnswers::Remember(const std::string& family, bool bold, const std::optional<FontFile>& file) {
  m_answers[{family, bold}] = file;
  m_changed = true;
}

bool FontAnswers::Save(const std::string& path, const std::string& fingerprint, std::string* error) {
  nlohmann::json answers = nlohmann::json::array();
  for (const auto& [key, file] : m_answers) {
    nlohmann::json a = {{"family", key.first}, {"bold", key.second}};
    if (file) {
      a["path"] = file->path;
      a["index"] = file->faceIndex;
      a["stamp"] = Stamp(file->path);
    } else {
      a["path"] = nullptr;
    }
    answers.push_back(std::move(a));
  }
  nlohmann::json doc = {{"version", kVersion}, {"fingerprint", fingerprint}, {"answers", std::move(answers)}};
  // An error here is not reported by itself: without the folder the write below fails and gives
  // the reason.
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  if (!WriteFileAtomic(path, doc.dump(1) + "\n", error)) return false;
  // Reached only after a successful write, so after a failure changed() still holds and a later
  // save tries again.
  m_changed = false;
  return true;
}

}  // namespace engine::text
