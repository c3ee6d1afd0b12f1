#include "engine/render/text/emoji.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/platform/atomic_file.h"
#include "engine/render/text/font_answers.h"
#include "engine/render/text/font_cache.h"
#include "engine/render/text/start_texts.h"
#include "engine/render/text/text_libraries.h"
#include "engine/runtime/task_worker.h"
#include "engine/runtime/time.h"

namespace engine::text {

namespace {
constexpr const char* kEmojiFamily = "Noto Color Emoji";
// The colour bitmaps of the font come in one strike; asking for it avoids a blurry rescale.
constexpr int kStrikeSize = 109;
constexpr std::string_view kMagic = "emoji-picture 1\n";

// A drawn emoji is kept in the user's cache folder (beside the font answers), so that a start whose
// first screen shows a flag neither opens the colour emoji font (about 10 MB) nor shapes with it. The
// file holds the pixels after a header naming what drew them (the font file with its size and
// modification time, the strike, the libraries), and is trusted only while that is unchanged.
struct KeptEmoji {
  std::string path;    // empty: no cache folder
  std::string source;  // the header's line of what drew it
};

KeptEmoji KeptEmojiFor(std::string_view utf8) {
  FontCache& cache = FontCache::Instance();
  const std::string folder = cache.cacheFolder();
  if (folder.empty() || !cache.EnsureTtf()) return {};  // the fingerprint asks SDL2_ttf
  std::optional<FontFile> file = cache.Resolve(kEmojiFamily, false);
  if (!file) return {};
  static constexpr char kHex[] = "0123456789abcdef";
  std::string name = "emoji-";
  for (unsigned char c : utf8) {
    name += kHex[c >> 4];
    name += kHex[c & 15];
  }
  return {folder + "/" + name + ".rgba", StartTexts::Fingerprint() + " " + std::to_string(kStrikeSize) + " " +
                                             std::to_string(file->faceIndex) + " " + FontAnswers::Stamp(file->path) +
                                             " " + file->path};
}

std::optional<Picture> ReadKeptEmoji(const KeptEmoji& kept) {
  std::string bytes;
  if (kept.path.empty() || !ReadFile(kept.path, &bytes, nullptr, size_t(4) << 20)) return std::nullopt;
  const std::string head = std::string(kMagic) + kept.source + "\n";
  if (bytes.compare(0, head.size(), head) != 0) return std::nullopt;
  int w = 0, h = 0, used = 0;
  if (std::sscanf(bytes.c_str() + head.size(), "%d %d\n%n", &w, &h, &used) != 2 || used <= 0 || w <= 0 || h <= 0 ||
      w > 1024 || h > 1024) {
    return std::nullopt;
  }
  const size_t start = head.size() + static_cast<size_t>(used);
  if (bytes.size() != start + static_cast<size_t>(w) * static_cast<size_t>(h) * 4) return std::nullopt;
  Picture p(w, h);
  std::memcpy(p.pixels().data(), bytes.data() + start, p.pixels().size());
  return p;
}

// Only what the start draws (up to its first frame) is kept: later emoji (the language list's flags)
// are made while the app rests. Written on the pictures' worker, so that the frame does not wait for
// the disk.
void KeepEmoji(const KeptEmoji& kept, const Picture& picture) {
  if (kept.path.empty() || Time::frameCount() > 1) return;
  std::string bytes = std::string(kMagic) + kept.source + "\n" + std::to_string(picture.width()) + " " +
                      std::to_string(picture.height()) + "\n";
  const std::vector<uint8_t>& pixels = picture.pixels();
  bytes.append(reinterpret_cast<const char*>(pixels.data()), pixels.size());
  TaskWorker::Pictures().Post([path = kept.path, bytes = std::move(bytes)] {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    WriteFileAtomic(path, bytes, nullptr);
  });
}
}  // namespace

std::string RegionalIndicators(std::string_view countryCode) {
  if (countryCode.size() != 2) return {};
  std::string out;
  for (char c : countryCode) {
    if (c < 'A' || c > 'Z') return {};
    const uint32_t cp = 0x1F1E6u + static_cast<uint32_t>(c - 'A');
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

std::optional<Picture> RenderEmoji(std::string_view utf8, std::string* error) {
  auto fail = [error](std::string why) -> std::optional<Picture> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  if (utf8.empty()) return fail("nothing to draw");
  const KeptEmoji kept = KeptEmojiFor(utf8);
  if (std::optional<Picture> p = ReadKeptEmoji(kept)) return p;
  Face* face = FontCache::Instance().Get(kEmojiFamily, kStrikeSize, false);
  if (!face) return fail(std::string(kEmojiFamily) + " is not installed");
  const std::string text(utf8);
  SDL_Surface* s = Ttf().renderUtf8Blended(face->Prepare("Zyyy", false), text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!s) return fail(TTF_GetError());
  SDL_Surface* argb =
      s->format->format == SDL_PIXELFORMAT_ARGB8888 ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  std::optional<Picture> out;
  if (argb && argb->w > 0 && argb->h > 0) {
    Picture p(argb->w, argb->h);
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
      for (int x = 0; x < argb->w; ++x) {
        const uint32_t v = row[x];
        p.SetPixel(x, y,
                   {static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v),
                    static_cast<uint8_t>(v >> 24)});
      }
    }
    SDL_UnlockSurface(argb);
    out = std::move(p);
  }
  if (argb && argb != s) SDL_FreeSurface(argb);
  SDL_FreeSurface(s);
  if (!out) return fail("the emoji font drew nothing");
  KeepEmoji(kept, *out);
  return out;
}

}  // namespace engine::text
