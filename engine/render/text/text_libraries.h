// The text's libraries, loaded at run time rather than with the program (engine/runtime/shared_library.h):
// ICU (scripts, bidi, line and character breaks), SDL2_ttf (FreeType and HarfBuzz: the faces, their
// shaping and drawing) and fontconfig (families to files). Mapped and relocated at exec, with what they
// need, they took several milliseconds of every start before main(). LoadTextLibrariesAhead starts
// loading ICU and SDL2_ttf on a thread of their own while the start goes on; fontconfig is loaded only
// when a family is not answered from the font answers file (font_answers.h).
// The app cannot draw text without them: Icu(), Ttf() and Fontconfig() end the program with a one-line
// error naming the library and the reason when it cannot be loaded, as the dynamic loader would have
// refused to start it. Thread-safe.
#pragma once
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <unicode/ubidi.h>
#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/uloc.h>
#include <unicode/unum.h>
#include <unicode/uscript.h>
#include <unicode/utypes.h>

#include <string>

namespace engine::text {

// The exit status of a program that cannot load a library its text needs (as the dynamic loader's).
inline constexpr int kExitTextLibraryMissing = 127;

// ICU's common library (libicuuc.so.<major>), and its i18n library for number formats, loaded only when
// the decimal separator is first asked for.
struct IcuLibrary {
  decltype(&::u_charType) charType;
  decltype(&::u_errorName) errorName;
  decltype(&::u_isUWhiteSpace) isUWhiteSpace;
  decltype(&::u_ispunct) isPunct;
  decltype(&::ubidi_openSized) bidiOpenSized;
  decltype(&::ubidi_setPara) bidiSetPara;
  decltype(&::ubidi_getParaLevel) bidiGetParaLevel;
  decltype(&::ubidi_getLevels) bidiGetLevels;
  decltype(&::ubidi_close) bidiClose;
  decltype(&::uscript_getScript) scriptGetScript;
  decltype(&::uscript_getShortName) scriptGetShortName;
  decltype(&::ubrk_open) brkOpen;
  decltype(&::ubrk_setText) brkSetText;
  decltype(&::ubrk_first) brkFirst;
  decltype(&::ubrk_next) brkNext;
  decltype(&::ubrk_following) brkFollowing;
  decltype(&::ubrk_close) brkClose;
  decltype(&::uloc_forLanguageTag) locForLanguageTag;

  static const char* const kSoname;  // libicuuc.so.<major> of the headers' ICU
  // Loaded at the first call; null when it cannot be loaded or lacks an entry point, with the reason.
  static const IcuLibrary* Get(std::string* error = nullptr);
};

struct IcuFormatLibrary {
  decltype(&::unum_open) numOpen;
  decltype(&::unum_getSymbol) numGetSymbol;
  decltype(&::unum_close) numClose;

  static const char* const kSoname;  // libicui18n.so.<major>
  static const IcuFormatLibrary* Get(std::string* error = nullptr);
};

struct TtfLibrary {
  decltype(&::TTF_Init) init;
  decltype(&::TTF_Quit) quit;
  decltype(&::TTF_WasInit) wasInit;
  decltype(&::TTF_OpenFontIndex) openFontIndex;
  decltype(&::TTF_CloseFont) closeFont;
  decltype(&::TTF_SetFontSize) setFontSize;
  decltype(&::TTF_FontAscent) fontAscent;
  decltype(&::TTF_FontDescent) fontDescent;
  decltype(&::TTF_FontLineSkip) fontLineSkip;
  decltype(&::TTF_GlyphIsProvided32) glyphIsProvided32;
  decltype(&::TTF_SetFontScriptName) setFontScriptName;
  decltype(&::TTF_SetFontDirection) setFontDirection;
  decltype(&::TTF_SizeUTF8) sizeUtf8;
  decltype(&::TTF_RenderUTF8_Blended) renderUtf8Blended;
  decltype(&::TTF_Linked_Version) linkedVersion;
  decltype(&::TTF_GetFreeTypeVersion) freeTypeVersion;  // known once TTF_Init ran
  decltype(&::TTF_GetHarfBuzzVersion) harfBuzzVersion;

  static const char* const kSoname;  // libSDL2_ttf-2.0.so.0
  static const TtfLibrary* Get(std::string* error = nullptr);
};

struct FontconfigLibrary {
  decltype(&::FcInit) init;
  decltype(&::FcFini) fini;
  decltype(&::FcPatternCreate) patternCreate;
  decltype(&::FcPatternAddString) patternAddString;
  decltype(&::FcPatternAddInteger) patternAddInteger;
  decltype(&::FcConfigSubstitute) configSubstitute;
  decltype(&::FcDefaultSubstitute) defaultSubstitute;
  decltype(&::FcFontMatch) fontMatch;
  decltype(&::FcPatternDestroy) patternDestroy;
  decltype(&::FcPatternGetString) patternGetString;
  decltype(&::FcPatternGetInteger) patternGetInteger;

  static const char* const kSoname;  // libfontconfig.so.1
  static const FontconfigLibrary* Get(std::string* error = nullptr);
};

// The tables the text calls; a library that cannot be loaded ends the program (kExitTextLibraryMissing).
const IcuLibrary& Icu();
const IcuFormatLibrary& IcuFormat();
const TtfLibrary& Ttf();
const FontconfigLibrary& Fontconfig();

// Starts loading ICU and SDL2_ttf on a thread of their own (once), so that the first text layout finds
// them loaded; the first caller of a table waits for its load. A failure is reported by that caller.
void LoadTextLibrariesAhead();

}  // namespace engine::text
