#include "engine/render/text/text_libraries.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "engine/runtime/log.h"
#include "engine/runtime/shared_library.h"

// ICU's C functions carry its version in their names (ubidi_open_72): the headers rename every call,
// so the names to look up are made by the same macros, and a build against another ICU finds its own.
#define TT_TEXT_STRING2(x) #x
#define TT_TEXT_STRING(x) TT_TEXT_STRING2(x)
#define TT_ICU_NAME(f) TT_TEXT_STRING(f)

namespace engine::text {

const char* const IcuLibrary::kSoname = "libicuuc.so." TT_TEXT_STRING(U_ICU_VERSION_MAJOR_NUM);
const char* const IcuFormatLibrary::kSoname = "libicui18n.so." TT_TEXT_STRING(U_ICU_VERSION_MAJOR_NUM);
// The sonames of the SDL2_ttf and fontconfig ABIs the headers describe (Debian's libsdl2-ttf-2.0-0
// and libfontconfig1 ship them).
const char* const TtfLibrary::kSoname = "libSDL2_ttf-2.0.so.0";
const char* const FontconfigLibrary::kSoname = "libfontconfig.so.1";

namespace {
// Finds each entry point in one library; false (the first missing one in `error`) when one lacks.
class Finder {
 public:
  Finder(void* handle, const char* soname, std::string& error) : m_handle(handle), m_soname(soname), m_error(error) {}
  template <typename F>
  Finder& operator()(const char* name, F*& out) {
    m_ok = SharedLibrary::Find(m_handle, m_soname, name, out, m_error) && m_ok;
    return *this;
  }
  bool ok() const { return m_ok; }

 private:
  void* m_handle;
  const char* m_soname;
  std::string& m_error;
  bool m_ok = true;
};

LoadedLibrary<IcuLibrary> LoadIcu() {
  LoadedLibrary<IcuLibrary> l;
  void* h = SharedLibrary::Open(IcuLibrary::kSoname, l.error);
  if (!h) return l;
  IcuLibrary& t = l.table;
  Finder find(h, IcuLibrary::kSoname, l.error);
  find(TT_ICU_NAME(u_charType), t.charType)(TT_ICU_NAME(u_errorName), t.errorName)(TT_ICU_NAME(u_isUWhiteSpace),
                                                                                   t.isUWhiteSpace);
  find(TT_ICU_NAME(u_ispunct), t.isPunct)(TT_ICU_NAME(ubidi_openSized), t.bidiOpenSized);
  find(TT_ICU_NAME(ubidi_setPara), t.bidiSetPara)(TT_ICU_NAME(ubidi_getParaLevel), t.bidiGetParaLevel);
  find(TT_ICU_NAME(ubidi_getLevels), t.bidiGetLevels)(TT_ICU_NAME(ubidi_close), t.bidiClose);
  find(TT_ICU_NAME(uscript_getScript), t.scriptGetScript)(TT_ICU_NAME(uscript_getShortName), t.scriptGetShortName);
  find(TT_ICU_NAME(ubrk_open), t.brkOpen)(TT_ICU_NAME(ubrk_setText), t.brkSetText)(TT_ICU_NAME(ubrk_first), t.brkFirst);
  find(TT_ICU_NAME(ubrk_next), t.brkNext)(TT_ICU_NAME(ubrk_following), t.brkFollowing)(TT_ICU_NAME(ubrk_close),
                                                                                       t.brkClose);
  find(TT_ICU_NAME(uloc_forLanguageTag), t.locForLanguageTag);
  l.ok = find.ok();
  return l;
}

LoadedLibrary<IcuFormatLibrary> LoadIcuFormat() {
  LoadedLibrary<IcuFormatLibrary> l;
  void* h = SharedLibrary::Open(IcuFormatLibrary::kSoname, l.error);
  if (!h) return l;
  IcuFormatLibrary& t = l.table;
  Finder find(h, IcuFormatLibrary::kSoname, l.error);
  find(TT_ICU_NAME(unum_open), t.numOpen)(TT_ICU_NAME(unum_getSymbol), t.numGetSymbol)(TT_ICU_NAME(unum_close),
                                                                                       t.numClose);
  l.ok = find.ok();
  return l;
}

LoadedLibrary<TtfLibrary> LoadTtf() {
  LoadedLibrary<TtfLibrary> l;
  void* h = SharedLibrary::Open(TtfLibrary::kSoname, l.error);
  if (!h) return l;
  TtfLibrary& t = l.table;
  Finder find(h, TtfLibrary::kSoname, l.error);
  find("TTF_Init", t.init)("TTF_Quit", t.quit)("TTF_WasInit", t.wasInit)("TTF_OpenFontIndex", t.openFontIndex);
  find("TTF_CloseFont", t.closeFont)("TTF_SetFontSize", t.setFontSize)("TTF_FontAscent", t.fontAscent);
  find("TTF_FontDescent", t.fontDescent)("TTF_FontLineSkip", t.fontLineSkip);
  find("TTF_GlyphIsProvided32", t.glyphIsProvided32)("TTF_SetFontScriptName", t.setFontScriptName);
  find("TTF_SetFontDirection", t.setFontDirection)("TTF_SizeUTF8", t.sizeUtf8);
  find("TTF_RenderUTF8_Blended", t.renderUtf8Blended)("TTF_Linked_Version", t.linkedVersion);
  find("TTF_GetFreeTypeVersion", t.freeTypeVersion)("TTF_GetHarfBuzzVersion", t.harfBuzzVersion);
  l.ok = find.ok();
  return l;
}

LoadedLibrary<FontconfigLibrary> LoadFontconfig() {
  LoadedLibrary<FontconfigLibrary> l;
  void* h = SharedLibrary::Open(FontconfigLibrary::kSoname, l.error);
  if (!h) return l;
  FontconfigLibrary& t = l.table;
  Finder find(h, FontconfigLibrary::kSoname, l.error);
  find("FcInit", t.init)("FcFini", t.fini)("FcPatternCreate", t.patternCreate);
  find("FcPatternAddString", t.patternAddString)("FcPatternAddInteger", t.patternAddInteger);
  find("FcConfigSubstitute", t.configSubstitute)("FcDefaultSubstitute", t.defaultSubstitute);
  find("FcFontMatch", t.fontMatch)("FcPatternDestroy", t.patternDestroy);
  find("FcPatternGetString", t.patternGetString)("FcPatternGetInteger", t.patternGetInteger);
  l.ok = find.ok();
  return l;
}

// Ends the program at once: the window's thread and others may be starting, and nothing of this run
// is worth saving yet (the text is needed for the first page).
template <class Table>
const Table& Required(const Table* table, const std::string& error) {
  if (table) return *table;
  Debug::LogError("Cannot draw text: " + error);
  std::fflush(stderr);
  std::_Exit(kExitTextLibraryMissing);
}

// The table of `Table`'s library, loaded at the first call; the program ends when it cannot be.
template <class Table>
const Table& RequiredOnce() {
  static const Table* const table = [] {
    std::string error;
    return &Required(Table::Get(&error), error);
  }();
  return *table;
}
}  // namespace

const IcuLibrary* IcuLibrary::Get(std::string* error) { return LoadOnce(&LoadIcu, error); }
const IcuFormatLibrary* IcuFormatLibrary::Get(std::string* error) { return LoadOnce(&LoadIcuFormat, error); }
const TtfLibrary* TtfLibrary::Get(std::string* error) { return LoadOnce(&LoadTtf, error); }
const FontconfigLibrary* FontconfigLibrary::Get(std::string* error) { return LoadOnce(&LoadFontconfig, error); }

const IcuLibrary& Icu() { return RequiredOnce<IcuLibrary>(); }
const IcuFormatLibrary& IcuFormat() { return RequiredOnce<IcuFormatLibrary>(); }
const TtfLibrary& Ttf() { return RequiredOnce<TtfLibrary>(); }
const FontconfigLibrary& Fontconfig() { return RequiredOnce<FontconfigLibrary>(); }

void LoadTextLibrariesAhead() {
  static std::once_flag started;
  std::call_once(started, [] {
    std::thread([] {
      IcuLibrary::Get();
      TtfLibrary::Get();
    }).detach();
  });
}

}  // namespace engine::text
