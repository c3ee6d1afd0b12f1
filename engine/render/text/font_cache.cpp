/*
 * Leads a family name, weight and size to a ready Face. Get asks Resolve for the file and Open for
 * the font object shared by all sizes of that file, then keeps the Face built on it. Resolve goes
 * from its own map to the remembered answers and last to fontconfig. Face::Width looks in its own
 * cache, then in the texts kept from the last start, and only then shapes. One process-wide
 * instance owns all this, and its exit handler saves the results before it closes the fonts and
 * libraries.
 */
#include "engine/render/text/font_cache.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "engine/render/text/font_answers.h"
#include "engine/render/text/start_texts.h"
#include "engine/render/text/text_libraries.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"

namespace engine::text {
namespace {
// Width entries over all faces. Texts change with every question, and every size a label tries has
// its own face, so the caches together are held to this many entries (a few hundred kilobytes);
// when full they start again, as a refill costs one shaping per text.
constexpr size_t kMaxWidthEntries = 4096;
// The sum of the sizes of the m_widths maps, so it must go back to 0 wherever those maps are
// emptied.
size_t g_widthEntries = 0;
// Whether fontconfig was loaded (it is only for families the answers file does not know).
bool g_fontconfigLoaded = false;

// Compares byte by byte, ignoring case. The casts are needed because tolower is undefined for
// negative values, which non-ASCII bytes are where char is signed.
bool SameFamily(const std::string& a, const char* b) {
  std::string sb(b);
  if (a.size() != sb.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(sb[i]))) return false;
  }
  return true;
}
}  // namespace

Face::Face(std::string family, FontFile file, int pixelSize, OpenFont* font)
    : m_family(std::move(family)), m_file(std::move(file)), m_pixelSize(pixelSize), m_font(font) {
  // The size is recorded only when the font took it, so Prepare tries again after a failure.
  if (m_font->pixelSize != pixelSize && Ttf().setFontSize(m_font->font, pixelSize) == 0) m_font->pixelSize = pixelSize;
  // These metrics belong to the size the font has at this moment. They are copied because another
  // Face may set a different size before they are asked for.
  m_ascent = Ttf().fontAscent(m_font->font);
  // SDL2_ttf gives the descent as a negative number: -9 is kept as 9.
  m_descent = -Ttf().fontDescent(m_font->font);
  m_lineSkip = Ttf().fontLineSkip(m_font->font);
}

// Coverage is the same at every size, so the size is left as it is.
bool Face::Provides(uint32_t codepoint) const { return Ttf().glyphIsProvided32(m_font->font, codepoint) != 0; }

// The returned font keeps these settings only until the next Prepare by a Face of the same file,
// so use it before preparing another size, script or direction.
TTF_Font* Face::Prepare(const char* script, bool rtl) {
  // A size change drops SDL2_ttf's glyph cache of the font; texts are laid out and drawn once per
  // change of their element, so this happens rarely.
  if (m_font->pixelSize != m_pixelSize && Ttf().setFontSize(m_font->font, m_pixelSize) == 0) {
    m_font->pixelSize = m_pixelSize;
  }
  if (m_font->script != script) {
    if (Ttf().setFontScriptName(m_font->font, script) == 0) m_font->script = script;
  }
  // The field starts at -1, which equals neither 0 nor 1, so the first use sets the direction in
  // any case.
  if (m_font->rtl != static_cast<int>(rtl)) {
    Ttf().setFontDirection(m_font->font, rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    m_font->rtl = rtl;
  }
  return m_font->font;
}

int Face::Width(const std::string& utf8, const char* script, bool rtl) {
  if (utf8.empty()) return 0;
  // For "Arab", right to left, the key is "ArabR" followed by the text. The start's texts are
  // asked with the same key, plus the file and size.
  std::string key = script;
  key += rtl ? 'R' : 'L';
  key += utf8;
  auto it = m_widths.find(key);
  if (it != m_widths.end()) return it->second;
  int w = 0;
  if (!FontCache::Instance().StartWidth(*this, key, &w)) {
    int h = 0;
    if (Ttf().sizeUtf8(Prepare(script, rtl), utf8.c_str(), &w, &h) != 0) w = 0;
    FontCache::Instance().NoteStartWidth(*this, key, w);
  }
  // Makes room before the insert: with 4096 entries held, the next new text empties the maps of
  // all faces, this one included, and is then the only entry. No iterator into m_widths may be
  // used past this line.
  if (g_widthEntries >= kMaxWidthEntries) FontCache::Instance().ForgetWidths();
  m_widths.emplace(std::move(key), w);
  ++g_widthEntries;
  return w;
}

FontCache::FontCache() = default;
FontCache::~FontCache() = default;

FontCache& FontCache::Instance() {
  // Allocated and not deleted, so the object outlasts static destruction; the exit handler closes
  // what it holds instead.
  static FontCache* cache = [] {
    auto* c = new FontCache();
    // Faces are closed at exit while SDL2_ttf is still up; its init count is ours to give back.
    std::atexit([] {
      FontCache& fc = FontCache::Instance();
      // The order matters: the start's texts are saved only while m_ttfReady is set, and fonts
      // must be closed before their library shuts down.
      fc.SaveAnswers();
      fc.CloseAll();
      if (fc.m_ttfReady && Ttf().wasInit()) Ttf().quit();
      fc.m_ttfReady = false;
      if (g_fontconfigLoaded) Fontconfig().fini();
    });
    return c;
  }();
  return *cache;
}

bool FontCache::EnsureTtf() {
  if (m_ttfReady) return true;
  if (Ttf().init() != 0) {
    Debug::LogError(std::string("Font system failed: ") + TTF_GetError());
    return false;
  }
  m_ttfReady = true;
  return true;
}

std::optional<FontFile> FontCache::Resolve(const std::string& family, bool bold) {
  auto key = std::make_pair(family, bold);
  auto it = m_files.find(key);
  // Misses are stored too, as empty values, so an absent family is not searched for again until
  // CloseAll.
  if (it != m_files.end()) return it->second;
  if (m_answers) {
    // The outer optional tells whether the family is remembered, the inner one whether it exists;
    // a remembered miss also ends the search here.
    if (auto answer = m_answers->Find(family, bold)) return m_files[key] = *answer;
  }
  ++m_fontconfigQueries;
  std::optional<FontFile> found;
  const FontconfigLibrary& fc = Fontconfig();
  g_fontconfigLoaded = true;
  if (fc.init()) {
    FcPattern* pattern = fc.patternCreate();
    fc.patternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    fc.patternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    fc.patternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    // Matching expects a pattern that went through both substitutions: the configuration's rules
    // first, then defaults for what is still unset.
    fc.configSubstitute(nullptr, pattern, FcMatchPattern);
    fc.defaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = fc.fontMatch(nullptr, pattern, &result);
    fc.patternDestroy(pattern);
    if (match) {
      bool familyMatches = false;
      FcChar8* name = nullptr;
      // A font can list several family names, for example one per language, so the loop runs until
      // fontconfig has no more and one equal name is enough.
      for (int i = 0; fc.patternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (SameFamily(family, reinterpret_cast<const char*>(name))) familyMatches = true;
      }
      FcChar8* path = nullptr;
      int index = 0;
      if (familyMatches && fc.patternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
        if (fc.patternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
        // The path belongs to the match pattern, so it is copied into the FontFile before that
        // pattern is destroyed.
        found = FontFile{reinterpret_cast<const char*>(path), index};
      }
      fc.patternDestroy(match);
    }
  }
  m_files[key] = found;
  if (m_answers) m_answers->Remember(family, bold, found);
  return found;
}

// Drops answers and start texts that were not saved yet; call SaveAnswers first to keep them.
// Families already in m_files keep their resolution.
void FontCache::UseAnswersFile(const std::string& path) {
  m_answersPath = path;
  m_answers.reset();
  m_startTexts.reset();
  m_startTextsPath.clear();
  m_startWidthsFound = 0;
  m_startPicturesFound = 0;
  if (path.empty()) return;
  m_answers = std::make_unique<FontAnswers>();
  m_answers->Load(path, FontAnswers::Fingerprint());
  // Read at the first text: SDL2_ttf, whose versions its fingerprint names, may still be loading.
  m_startTextsPath = (std::filesystem::path(path).parent_path() / kStartTextsFile).string();
}

void FontCache::SaveAnswers() {
  std::string error;
  if (m_answers && m_answers->changed() && !m_answers->Save(m_answersPath, FontAnswers::Fingerprint(), &error))
    Debug::LogWarning("Font answers not kept: " + error);
  if (m_startTexts && m_ttfReady && m_startTexts->changed() &&
      !m_startTexts->Save(m_startTextsPath, StartTexts::Fingerprint(), &error))
    Debug::LogWarning("Start texts not kept: " + error);
}

std::string FontCache::cacheFolder() const {
  return m_answers ? std::filesystem::path(m_answersPath).parent_path().string() : std::string();
}

// The start lasts until the first frame was shown (frame 1 included); later texts are not the next
// start's.
bool FontCache::KeepsStartTexts() const { return !m_startTextsPath.empty() && Time::frameCount() <= 1; }

StartTexts* FontCache::StartTextsNow() {
  // Tested at each call, so once the start is over loaded texts are neither read nor added to,
  // while SaveAnswers still writes them through m_startTexts.
  if (!KeepsStartTexts() || !EnsureTtf()) return nullptr;
  if (!m_startTexts) {
    m_startTexts = std::make_unique<StartTexts>();
    m_startTexts->Load(m_startTextsPath, StartTexts::Fingerprint());
  }
  return m_startTexts.get();
}

bool FontCache::StartWidth(const Face& face, const std::string& key, int* width) {
  StartTexts* texts = StartTextsNow();
  if (!texts) return false;
  std::optional<int> known = texts->FindWidth(face.file(), face.pixelSize(), key);
  if (!known) return false;
  *width = *known;
  ++m_startWidthsFound;
  return true;
}

void FontCache::NoteStartWidth(const Face& face, const std::string& key, int width) {
  if (StartTexts* texts = StartTextsNow()) texts->RememberWidth(face.file(), face.pixelSize(), key, width);
}

std::optional<Picture> FontCache::StartPicture(const std::string& key) {
  StartTexts* texts = StartTextsNow();
  if (!texts) return std::nullopt;
  std::optional<Picture> picture = texts->FindPicture(key);
  if (picture) ++m_startPicturesFound;
  return picture;
}

void FontCache::NoteStartPicture(const std::vector<FontFile>& files, const std::string& key, const Picture& picture) {
  if (StartTexts* texts = StartTextsNow()) texts->RememberPicture(files, key, picture);
}

Face* FontCache::Get(const std::string& family, int pixelSize, bool bold) {
  // Clamped before the key is built, so sizes 0 and -3 share the face of size 1.
  if (pixelSize < 1) pixelSize = 1;
  auto key = std::make_tuple(family, bold, pixelSize);
  auto it = m_faces.find(key);
  if (it != m_faces.end()) return it->second.get();
  if (!EnsureTtf()) return nullptr;
  auto file = Resolve(family, bold);
  if (!file && bold) file = Resolve(family, false);  // a family without a bold face still draws
  OpenFont* font = file ? Open(*file, pixelSize) : nullptr;
  if (!font) {
    // A failure is not kept in m_faces, so a later call tries again; the flag is per family and
    // weight, not per size, which holds the warning to one.
    bool& reported = m_reported[{family, bold}];
    if (!reported) {
      reported = true;
      Debug::LogWarning(file ? "Font cannot be opened: " + file->path + ": " + TTF_GetError()
                             : "Font family not found: " + family);
    }
    return nullptr;
  }
  auto face = std::make_unique<Face>(family, *file, pixelSize, font);
  Face* raw = face.get();
  // When bold fell back to the regular file, the Face still goes under the bold key, and both
  // weights share one OpenFont.
  m_faces.emplace(key, std::move(face));
  return raw;
}

OpenFont* FontCache::Open(const FontFile& file, int pixelSize) {
  // A file already open comes back at the size last set on it; the Face constructor and Prepare
  // then set their own.
  auto it = m_fonts.find(file);
  if (it != m_fonts.end()) return it->second.get();
  TTF_Font* font = Ttf().openFontIndex(file.path.c_str(), pixelSize, file.faceIndex);
  if (!font) return nullptr;
  auto open = std::make_unique<OpenFont>();
  open->font = font;
  open->pixelSize = pixelSize;
  return m_fonts.emplace(file, std::move(open)).first->second.get();
}

void FontCache::ForgetWidths() {
  for (auto& [key, face] : m_faces) face->m_widths.clear();
  g_widthEntries = 0;
}

size_t FontCache::widthEntries() const { return g_widthEntries; }

void FontCache::CloseAll() {
  // Faces hold plain pointers into m_fonts, so they go first.
  m_faces.clear();
  g_widthEntries = 0;
  // Closing a font needs SDL2_ttf running; if it was already shut down, only the records are
  // dropped.
  if (!m_fonts.empty() && Ttf().wasInit()) {
    for (auto& [file, open] : m_fonts) Ttf().closeFont(open->font);
  }
  m_fonts.clear();
  m_files.clear();
}

}  // namespace engine::text
