// What fontconfig answered for font families, remembered in a small file between runs (in the user's
// cache folder), so that a start whose families are all known never loads fontconfig's configuration
// and caches, which costs several milliseconds before the first text. The file is trusted only while
// the font set-up it was written under is unchanged: the modification times of fontconfig's
// configuration, font and cache folders (installing or removing fonts runs fc-cache, which rewrites its
// cache folder; changing the configuration touches its folders) and the environment variables that
// move them; and an answer only while its font file keeps its size and modification time.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "engine/render/text/font_cache.h"

namespace engine::text {

class FontAnswers {
 public:
  // The set-up the answers hold for (folders and their modification times, in one line).
  static std::string Fingerprint();
  // "<mtime in ns>:<size>" of a file or folder; "-" when it does not exist.
  static std::string Stamp(const std::string& path);

  // Reads the file; a missing, damaged or stale file (another fingerprint) gives no answers, and an
  // answer whose font file changed is left out. `fingerprint` is what the set-up is now.
  void Load(const std::string& path, const std::string& fingerprint);
  // The remembered answer: the file, or nothing for a family fontconfig does not have; no value when
  // the family is not remembered.
  std::optional<std::optional<FontFile>> Find(const std::string& family, bool bold) const;
  void Remember(const std::string& family, bool bold, const std::optional<FontFile>& file);
  // Whether answers were remembered since the last Load or Save.
  bool changed() const { return m_changed; }
  // Writes every answer under `fingerprint` (taken after fontconfig ran: it may have made its own
  // cache folder meanwhile); false (with a reason) when it cannot.
  bool Save(const std::string& path, const std::string& fingerprint, std::string* error = nullptr);
  size_t size() const { return m_answers.size(); }

 private:
  std::map<std::pair<std::string, bool>, std::optional<FontFile>> m_answers;
  bool m_changed = false;
};

}  // namespace engine::text
