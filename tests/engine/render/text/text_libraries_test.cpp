// ICU, SDL2_ttf and fontconfig are loaded at run time: their tables come from the libraries the headers
// describe, and without one the program ends at the first text that needs it with a one-line reason
// and the loader's exit status. Each missing case runs in a process of its own, as a library is looked
// for once.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/text/font_cache.h"
#include "engine/render/text/layout.h"
#include "engine/render/text/text_libraries.h"
#include "engine/runtime/shared_library.h"

namespace engine::text {
namespace {

TEST(TextLibrariesTest, EveryTableLoadsFromTheLibrariesTheHeadersDescribe) {
  LoadTextLibrariesAhead();
  std::string icuError, formatError, ttfError, fontconfigError;
  EXPECT_NE(IcuLibrary::Get(&icuError), nullptr) << icuError;
  EXPECT_NE(IcuFormatLibrary::Get(&formatError), nullptr) << formatError;
  EXPECT_NE(TtfLibrary::Get(&ttfError), nullptr) << ttfError;
  EXPECT_NE(FontconfigLibrary::Get(&fontconfigError), nullptr) << fontconfigError;
  EXPECT_EQ(std::string(IcuLibrary::kSoname), "libicuuc.so." + std::to_string(U_ICU_VERSION_MAJOR_NUM));
  EXPECT_EQ(std::string(IcuFormatLibrary::kSoname), "libicui18n.so." + std::to_string(U_ICU_VERSION_MAJOR_NUM));
}

LayoutOptions Wrapped() {
  LayoutOptions o;
  o.pixelSize = 20;
  o.maxWidth = 40;
  return o;
}

TEST(TextLibrariesDeathTest, WithoutIcuTheFirstLayoutEndsTheProgramWithTheReason) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(([] {
                SharedLibrary::Replace(IcuLibrary::kSoname, "/nonexistent/libicuuc.so");
                LayOut("two words", Wrapped());
                std::_Exit(0);
              }()),
              ::testing::ExitedWithCode(kExitTextLibraryMissing),
              "Cannot draw text: cannot load /nonexistent/libicuuc.so: .*No such file");
}

TEST(TextLibrariesDeathTest, WithoutSdlTtfTheFirstFaceEndsTheProgramWithTheReason) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(([] {
                SharedLibrary::Replace(TtfLibrary::kSoname, "/nonexistent/libSDL2_ttf.so");
                FontCache::Instance().Get("Noto Sans", 20, false);
                std::_Exit(0);
              }()),
              ::testing::ExitedWithCode(kExitTextLibraryMissing),
              "Cannot draw text: cannot load /nonexistent/libSDL2_ttf.so: .*No such file");
}

// fontconfig is needed only for a family the answers file does not know.
TEST(TextLibrariesDeathTest, WithoutFontconfigAnUnknownFamilyEndsTheProgramWithTheReason) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(([] {
                SharedLibrary::Replace(FontconfigLibrary::kSoname, "/nonexistent/libfontconfig.so");
                FontCache::Instance().UseAnswersFile("");
                FontCache::Instance().Resolve("Noto Sans", false);
                std::_Exit(0);
              }()),
              ::testing::ExitedWithCode(kExitTextLibraryMissing),
              "Cannot draw text: cannot load /nonexistent/libfontconfig.so: .*No such file");
}

}  // namespace
}  // namespace engine::text
