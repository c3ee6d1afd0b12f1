/*
 * Keeps text widths and drawn text pictures from one start to the next in a length-prefixed file.
 * Load parses the file through Reader into local maps and installs them only when the whole of it
 * reads well. The Find methods mark what they return as asked and the Remember methods add entries
 * already asked, and that flag decides what changed() reports and what Save writes. Load therefore
 * comes before the lookups and Save after them, both with the same fingerprint text.
 */
#include "engine/render/text/start_texts.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/platform/atomic_file.h"
#include "engine/render/text/font_answers.h"
#include "engine/render/text/text_libraries.h"

namespace engine::text {
namespace {
// Lines of the file (texts and paths are written with their length, so they may hold any byte):
//   start-texts <version>
//   <fingerprint>
//   F <face index> <stamp> <length> <path>                    font files, numbered from 0
//   W <file number> <pixel size> <width> <length> <key>
//   P <file numbers, comma-separated> <width> <height> <length> <key> <width * height alpha bytes>
constexpr std::string_view kMagic = "start-texts 1";
// The longest picture side in pixels. RememberPicture and Load both apply it, so an accepted
// picture is one that Load will take back.
constexpr int kMaxSide = 4096;

// Reads the file's fields one after another; any misfit stops it for good.
class Reader {
 public:
  // Holds only a view, so the text must outlive the reader and each view it returns. After the
  // first misfit the methods return empty views or zero, which lets a caller read several fields
  // and test ok() once.
  explicit Reader(std::string_view text) : m_text(text) {}
  bool ok() const { return m_ok; }
  bool atEnd() const { return m_ok && m_pos == m_text.size(); }
  // The text up to the next space (taken) or line end (left).
  std::string_view Word() {
    if (!m_ok) return {};
    size_t end = m_text.find_first_of(" \n", m_pos);
    // A word needs at least one byte and a space or line end after it, so a file cut off inside a
    // word fails.
    if (end == std::string_view::npos || end == m_pos) return Fail();
    std::string_view w = m_text.substr(m_pos, end - m_pos);
    m_pos = end + (m_text[end] == ' ' ? 1 : 0);
    return w;
  }
  template <typename T>
  T Number() {
    // The whole word must be a number: "12x" parses 12 but stops before the end, and fails.
    std::string_view w = Word();
    T value{};
    auto [end, err] = std::from_chars(w.data(), w.data() + w.size(), value);
    if (!m_ok || err != std::errc() || end != w.data() + w.size()) Fail();
    return value;
  }
  // A length, a space, then that many bytes.
  std::string_view Counted() { return Bytes(Number<size_t>()); }
  // A space, then `n` bytes.
  std::string_view SpaceAndBytes(size_t n) {
    if (m_ok && m_pos < m_text.size() && m_text[m_pos] == ' ') {
      ++m_pos;
      return Bytes(n);
    }
    return Fail();
  }
  std::string_view Bytes(size_t n) {
    // Compared with the bytes left, not as m_pos + n, which a huge length could wrap around. m_pos
    // never passes the end, so the subtraction cannot go below zero.
    if (!m_ok || n > m_text.size() - m_pos) return Fail();
    std::string_view s = m_text.substr(m_pos, n);
    m_pos += n;
    return s;
  }
  // Leaves the line end in place, so EndOfLine must follow before the next field is read.
  std::string_view Line() {
    if (!m_ok) return {};
    size_t end = m_text.find('\n', m_pos);
    if (end == std::string_view::npos) return Fail();
    std::string_view line = m_text.substr(m_pos, end - m_pos);
    m_pos = end;
    return line;
  }
  void EndOfLine() {
    if (m_ok && m_pos < m_text.size() && m_text[m_pos] == '\n') {
      ++m_pos;
    } else {
      Fail();
    }
  }

 private:
  std::string_view Fail() {
    m_ok = false;
    return {};
  }
  std::string_view m_text;
  size_t m_pos = 0;
  bool m_ok = true;
};

// Writes what Counted reads back: "a b" becomes "3 a b", so spaces and line ends inside the text
// need no escaping.
void AppendCounted(std::string& out, std::string_view s) {
  out += std::to_string(s.size());
  out += ' ';
  out += s;
}
}  // namespace

// Stays on one line because Load compares it with a single line of the file.
std::string StartTexts::Fingerprint() {
  auto version = [](int a, int b, int c) {
    return std::to_string(a) + "." + std::to_string(b) + "." + std::to_string(c);
  };
  const SDL_version* linked = Ttf().linkedVersion();
  int a = 0, b = 0, c = 0;
  Ttf().freeTypeVersion(&a, &b, &c);
  std::string out = "SDL2_ttf " + version(linked->major, linked->minor, linked->patch) + " FreeType " + version(a, b, c);
  Ttf().harfBuzzVersion(&a, &b, &c);
  return out + " HarfBuzz " + version(a, b, c);
}

void StartTexts::Load(const std::string& path, const std::string& fingerprint) {
  m_widths.clear();
  m_pictures.clear();
  m_remembered = false;
  std::string text;
  if (!ReadFile(path, &text, nullptr, size_t(4) << 20)) return;
  Reader in(text);
  if (in.Line() != kMagic) return;
  in.EndOfLine();
  if (in.Line() != fingerprint) return;
  in.EndOfLine();
  // A changed file still takes its place in the list, since the W and P lines refer to files by
  // position.
  std::vector<std::optional<FontFile>> files;  // nothing for a file that changed since
  decltype(m_widths) widths;
  decltype(m_pictures) pictures;
  while (in.ok() && !in.atEnd()) {
    const std::string_view kind = in.Word();
    if (kind == "F") {
      const long faceIndex = in.Number<long>();
      const std::string_view stamp = in.Word();
      FontFile file{std::string(in.Counted()), faceIndex};
      // The stamp is taken anew from the file on disk, so a different one drops all that was made
      // with that font.
      if (in.ok()) files.push_back(FontAnswers::Stamp(file.path) == stamp ? std::optional(file) : std::nullopt);
    } else if (kind == "W") {
      const size_t fileNumber = in.Number<size_t>();
      const int pixelSize = in.Number<int>();
      const int width = in.Number<int>();
      const std::string_view key = in.Counted();
      // An unknown file number gives up the whole load, so F lines must stand before the lines
      // that use them.
      if (!in.ok() || fileNumber >= files.size()) return;
      if (files[fileNumber]) widths[{*files[fileNumber], pixelSize, std::string(key)}] = Width{width, false};
    } else if (kind == "P") {
      Text t;
      bool current = true;
      const std::string_view numbers = in.Word();
      // Walks the comma-separated numbers. For "0,2" the first pass reads 0 up to the comma at 1,
      // the second reads 2 up to the end at 3, and at = 4 ends the loop.
      for (size_t at = 0; at < numbers.size();) {
        size_t comma = std::min(numbers.find(',', at), numbers.size());
        size_t n = 0;
        auto [end, err] = std::from_chars(numbers.data() + at, numbers.data() + comma, n);
        if (err != std::errc() || end != numbers.data() + comma || n >= files.size()) return;
        if (files[n]) {
          t.files.push_back(*files[n]);
        } else {
          // One changed font is enough to drop the picture, but its remaining fields are still
          // read so that the reader reaches the next line.
          current = false;
        }
        at = comma + 1;
      }
      t.width = in.Number<int>();
      t.height = in.Number<int>();
      const std::string_view key = in.Counted();
      // The sides are checked before they are multiplied: at most 4096 * 4096 = 16777216 bytes are
      // asked for, and negative sizes never become huge unsigned ones.
      if (!in.ok() || t.width <= 0 || t.height <= 0 || t.width > kMaxSide || t.height > kMaxSide) return;
      t.alpha = std::string(in.SpaceAndBytes(static_cast<size_t>(t.width) * static_cast<size_t>(t.height)));
      if (in.ok() && current) pictures[std::string(key)] = std::move(t);
    } else {
      return;
    }
    // The last line needs its line end too, so a file that lost its final byte is refused.
    in.EndOfLine();
  }
  if (in.ok()) {
    m_widths = std::move(widths);
    m_pictures = std::move(pictures);
  }
}

std::optional<int> StartTexts::FindWidth(const FontFile& file, int pixelSize, const std::string& key) {
  auto it = m_widths.find({file, pixelSize, key});
  if (it == m_widths.end()) return std::nullopt;
  // Marks the entry as used by this start; without it Save would drop the width.
  it->second.asked = true;
  return it->second.value;
}

void StartTexts::RememberWidth(const FontFile& file, int pixelSize, const std::string& key, int width) {
  // Replaces a width already known under the same file, size and key.
  m_widths[{file, pixelSize, key}] = Width{width, true};
  m_remembered = true;
}

std::optional<Picture> StartTexts::FindPicture(const std::string& key) {
  auto it = m_pictures.find(key);
  if (it == m_pictures.end()) return std::nullopt;
  Text& t = it->second;
  t.asked = true;
  // Starts as transparent white, then the stored bytes fill each fourth byte: alpha byte 2 goes to
  // pixel byte 11.
  Picture picture(t.width, t.height, Rgba{255, 255, 255, 0});
  std::vector<uint8_t>& px = picture.pixels();
  for (size_t i = 0; i < t.alpha.size(); ++i) px[i * 4 + 3] = static_cast<uint8_t>(t.alpha[i]);
  return picture;
}

void StartTexts::RememberPicture(const std::vector<FontFile>& files, const std::string& key, const Picture& picture) {
  // A picture outside these limits is not kept, because Load would reject the whole file on
  // meeting it.
  if (picture.empty() || picture.width() > kMaxSide || picture.height() > kMaxSide) return;
  Text t{files, picture.width(), picture.height(), std::string(), true};
  const std::vector<uint8_t>& px = picture.pixels();
  t.alpha.resize(px.size() / 4);
  for (size_t i = 0; i < t.alpha.size(); ++i) t.alpha[i] = static_cast<char>(px[i * 4 + 3]);
  m_pictures[key] = std::move(t);
  m_remembered = true;
}

// An entry read but not asked for counts as a change because Save would leave it out.
bool StartTexts::changed() const {
  if (m_remembered) return true;
  for (const auto& [key, width] : m_widths) {
    if (!width.asked) return true;
  }
  for (const auto& [key, text] : m_pictures) {
    if (!text.asked) return true;
  }
  return false;
}

bool StartTexts::Save(const std::string& path, const std::string& fingerprint, std::string* error) {
  std::string out(kMagic);
  out += '\n';
  out += fingerprint;
  out += '\n';
  // Numbers the font files in the order they are first used. The F line goes straight to `out`
  // while the W and P lines gather in `lines`, which is appended last, so each file is declared
  // before it is referred to.
  std::map<FontFile, size_t> numbers;
  auto number = [&](const FontFile& file) {
    // The size is taken before the insertion, so the first file gets 0 and the next new one 1; a
    // file already present keeps its number.
    auto [it, added] = numbers.try_emplace(file, numbers.size());
    if (added) {
      out += "F " + std::to_string(file.faceIndex) + " " + FontAnswers::Stamp(file.path) + " ";
      AppendCounted(out, file.path);
      out += '\n';
    }
    return std::to_string(it->second);
  };
  std::string lines;
  for (const auto& [key, width] : m_widths) {
    if (!width.asked) continue;
    const auto& [file, pixelSize, text] = key;
    lines += "W " + number(file) + " " + std::to_string(pixelSize) + " " + std::to_string(width.value) + " ";
    AppendCounted(lines, text);
    lines += '\n';
  }
  for (const auto& [key, text] : m_pictures) {
    // A picture without files has no number list to write, and the empty word would make Load
    // refuse the whole file.
    if (!text.asked || text.files.empty()) continue;
    lines += "P ";
    for (size_t i = 0; i < text.files.size(); ++i) lines += (i ? "," : "") + number(text.files[i]);
    lines += " " + std::to_string(text.width) + " " + std::to_string(text.height) + " ";
    AppendCounted(lines, key);
    lines += ' ';
    lines += text.alpha;
    lines += '\n';
  }
  out += lines;
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  // On failure the entries and m_remembered stay as they were, so Save can be tried again.
  if (!WriteFileAtomic(path, out, error)) return false;
  // What the next start will read: the widths asked for, every one of them asked.
  std::erase_if(m_widths, [](const auto& entry) { return !entry.second.asked; });
  // Pictures without files were not written either, so they go too and the maps match the file.
  std::erase_if(m_pictures, [](const auto& entry) { return !entry.second.asked || entry.second.files.empty(); });
  m_remembered = false;
  return true;
}

}  // namespace engine::text
