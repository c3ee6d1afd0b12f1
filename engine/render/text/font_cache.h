// Opened SDL2_ttf fonts for the text layout, found by family name through fontconfig. A family resolves
// to a file and a face index (the CJK collections hold one face per region), and a file is opened only
// when a run first needs it, so a script's font costs nothing until that script appears. Each file is
// opened once; the sizes of it are Faces that share the one SDL2_ttf font object and set its size before
// every use (FreeType and HarfBuzz then hold one copy of the font, not one per size).
// fontconfig substitutes silently for missing families; a match counts only when its family name is the
// one asked for. Its answers can be remembered between runs (UseAnswersFile, FontAnswers), so that a
// start with known families does not load fontconfig at all. Main thread only. Fonts stay open until CloseAll, which also empties the width caches;
// those hold at most 4096 texts over all faces and start again when full.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/render/picture.h"

typedef struct _TTF_Font TTF_Font;

namespace engine::text {

class FontAnswers;
class StartTexts;

struct FontFile {
  std::string path;
  long faceIndex = 0;
  bool operator<(const FontFile& o) const { return std::tie(path, faceIndex) < std::tie(o.path, o.faceIndex); }
  bool operator==(const FontFile& o) const = default;
};

// One opened font file, shared by the Faces of all its sizes; remembers what was last set on it.
struct OpenFont {
  TTF_Font* font = nullptr;
  int pixelSize = 0;
  std::string script;
  int rtl = -1;
};

// One face at one pixel size. Size, script and direction stick to the shared SDL2_ttf font object, so
// every use sets them first (Prepare); the width cache is keyed by script and direction too.
class Face {
 public:
  Face(std::string family, FontFile file, int pixelSize, OpenFont* font);
  Face(const Face&) = delete;
  Face& operator=(const Face&) = delete;

  const std::string& family() const { return m_family; }
  const FontFile& file() const { return m_file; }
  int pixelSize() const { return m_pixelSize; }
  bool Provides(uint32_t codepoint) const;
  int ascent() const { return m_ascent; }
  int descent() const { return m_descent; }  // positive, below the baseline
  int lineSkip() const { return m_lineSkip; }

  // Sets this face's size, the script (ISO 15924 tag, e.g. "Arab") and direction on the shared font and
  // returns it for drawing.
  TTF_Font* Prepare(const char* script, bool rtl);
  // Shaped advance width of a UTF-8 run in this face, script and direction (cached).
  int Width(const std::string& utf8, const char* script, bool rtl);

 private:
  std::string m_family;
  FontFile m_file;
  int m_pixelSize;
  OpenFont* m_font;
  int m_ascent = 0, m_descent = 0, m_lineSkip = 0;
  std::unordered_map<std::string, int> m_widths;  // key: script, direction, text
  friend class FontCache;                         // empties m_widths when the caches are full
};

class FontCache {
 public:
  static FontCache& Instance();

  // The file and face index of `family`, or nothing when fontconfig does not have it.
  std::optional<FontFile> Resolve(const std::string& family, bool bold);
  // Takes fontconfig's answers from `path` (FontAnswers: only while the font set-up is unchanged)
  // and writes them there again at exit when new ones were asked for; empty: none remembered. The
  // widths and text pictures the start made before its first frame was shown are kept beside it
  // (StartTexts, kStartTextsFile).
  void UseAnswersFile(const std::string& path);
  // Writes the answers and the start's texts now when they changed (at exit otherwise).
  void SaveAnswers();
  static constexpr const char* kStartTextsFile = "start-texts.bin";
  // The folder of the answers file, where other font results may be kept between runs; empty when
  // none is used.
  std::string cacheFolder() const;
  // Widths and text pictures of the start taken from the file instead of shaped or drawn.
  size_t startWidthsFound() const { return m_startWidthsFound; }
  size_t startPicturesFound() const { return m_startPicturesFound; }
  // During the start (until the first frame was shown): the picture the last start drew for `key`
  // (see Draw), and a picture drawn now with `files`, kept for the next start. Outside the start, or
  // with no answers file, nothing is found or kept (KeepsStartTexts is false).
  bool KeepsStartTexts() const;
  std::optional<Picture> StartPicture(const std::string& key);
  void NoteStartPicture(const std::vector<FontFile>& files, const std::string& key, const Picture& picture);
  // Families looked up in fontconfig (not answered from the file).
  size_t fontconfigQueries() const { return m_fontconfigQueries; }
  // `family` opened at `pixelSize`; null when the family is missing or cannot be opened (logged once).
  Face* Get(const std::string& family, int pixelSize, bool bold);
  // Starts SDL2_ttf (once); false, logged, when it cannot.
  bool EnsureTtf();
  // Closes every face and forgets every resolution (Face pointers become invalid).
  void CloseAll();
  size_t openFaces() const { return m_faces.size(); }
  // Font files opened (each once, whatever the number of its sizes).
  size_t openFiles() const { return m_fonts.size(); }
  // Empties the width caches of every face; Face::Width does it when they hold kMaxWidthEntries.
  void ForgetWidths();
  // Width entries held over all faces (at most 4096).
  size_t widthEntries() const;

 private:
  FontCache();
  ~FontCache();
  // The file opened once; null when it cannot be opened.
  OpenFont* Open(const FontFile& file, int pixelSize);
  // During the start: the width the last start measured for `key` in `face` (true), and a width
  // measured now, kept for the next start.
  bool StartWidth(const Face& face, const std::string& key, int* width);
  // The start's texts, read from their file at the first ask; null outside the start.
  StartTexts* StartTextsNow();
  void NoteStartWidth(const Face& face, const std::string& key, int width);
  friend class Face;  // asks for the start's widths

  std::map<std::pair<std::string, bool>, std::optional<FontFile>> m_files;
  std::map<std::tuple<std::string, bool, int>, std::unique_ptr<Face>> m_faces;
  std::map<FontFile, std::unique_ptr<OpenFont>> m_fonts;
  std::map<std::pair<std::string, bool>, bool> m_reported;
  bool m_ttfReady = false;
  std::unique_ptr<FontAnswers> m_answers;
  std::string m_answersPath;
  std::unique_ptr<StartTexts> m_startTexts;
  std::string m_startTextsPath;
  size_t m_startWidthsFound = 0;
  size_t m_startPicturesFound = 0;
  size_t m_fontconfigQueries = 0;
};

}  // namespace engine::text
