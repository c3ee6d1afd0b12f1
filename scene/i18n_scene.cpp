#include "scene/i18n_scene.h"

#include <string>

#include "engine/platform/asset_root.h"
#include "engine/platform/on_screen_keyboard.h"
#include "engine/platform/settings.h"
#include "engine/render/text/layout.h"
#include "engine/render/text/text_libraries.h"
#include "engine/runtime/idle_work.h"
#include "engine/scene/scene.h"
#include "localisation/i18n.h"

namespace app {
namespace {
// The language tag of a code, for the text layout's regional CJK faces and line-breaking rules.
const char* TextLanguage(LanguageCode code) {
  static const char* const tags[LANGUAGE_CODE_COUNT] = {
      "en", "es", "de", "pl", "it", "pt", "ru", "cs", "fr", "nl", "tr", "vi", "ja", "hi", "zh-Hans", "ar",
      "ca", "hr", "da", "fi", "el", "hu", "id", "ko", "ms", "nb", "ro", "sk", "sv", "th", "uk"};
  int i = static_cast<int>(code);
  return i >= 0 && i < LANGUAGE_CODE_COUNT ? tags[i] : "";
}

void FollowLanguageInTextLayout(LanguageCode code) { engine::text::SetDefaultLanguage(TextLanguage(code)); }

// The decimal pad's separator: the language's own (ICU's locale data, with the digits the app shows),
// "," or "."; any other separator (the Arabic one) is written with the point the number fields read.
std::string DecimalSeparatorOf(LanguageCode code) {
  const engine::text::IcuLibrary& icu = engine::text::Icu();
  const engine::text::IcuFormatLibrary& format = engine::text::IcuFormat();
  UErrorCode err = U_ZERO_ERROR;
  char locale[ULOC_FULLNAME_CAPACITY];
  const std::string tag = std::string(TextLanguage(code)) + "-u-nu-latn";
  int32_t parsed = 0;
  icu.locForLanguageTag(tag.c_str(), locale, sizeof locale, &parsed, &err);
  bool comma = false;
  if (U_SUCCESS(err) && err != U_STRING_NOT_TERMINATED_WARNING && parsed == static_cast<int32_t>(tag.size())) {
    UNumberFormat* number = format.numOpen(UNUM_DECIMAL, nullptr, 0, locale, nullptr, &err);
    UChar separator[4];
    const int32_t n = U_SUCCESS(err) ? format.numGetSymbol(number, UNUM_DECIMAL_SEPARATOR_SYMBOL, separator, 4, &err) : 0;
    comma = U_SUCCESS(err) && n == 1 && separator[0] == u',';
    if (number) format.numClose(number);
  }
  return comma ? "," : ".";
}

// Loading ICU's locale data for it took about 5 ms of the start before the first frame: it is
// found when first read, or while the app rests, whichever comes first.
void FollowLanguageInKeyboard(LanguageCode code) {
  engine::OnScreenKeyboard::SetDecimalSeparatorSource([code] { return DecimalSeparatorOf(code); });
  engine::IdleWork::Post([] { engine::OnScreenKeyboard::decimalSeparator(); });
}
}  // namespace

std::string ShippedTranslationFile() { return engine::AssetRoot::Resolve("translations.csv"); }

void AddTranslationService(engine::Object& services) {
  std::string path;
  if (engine::Settings::Has("i18n.translationFile")) path = engine::Settings::GetString("i18n.translationFile");
  if (path.empty()) path = ShippedTranslationFile();

  // Before the service exists, so that its first language choice reaches the text layout and the
  // keyboard too.
  I18N::OnLanguageChanged.Remove(&FollowLanguageInTextLayout);
  I18N::OnLanguageChanged.Add(&FollowLanguageInTextLayout);
  I18N::OnLanguageChanged.Remove(&FollowLanguageInKeyboard);
  I18N::OnLanguageChanged.Add(&FollowLanguageInKeyboard);
  engine::Object* o = services.scene().CreateObject("I18N", &services);
  I18N* service = o->AddComponent<I18N>(TextAsset::FromFile(path));
  // Scripts that need their own face or more room between lines; Arabic reads from the right.
  service->SetUseCustomFonts(true);
  I18NFonts arabic{LanguageCode::AR, "Noto Sans Arabic"};
  arabic.customAlignment = true;
  arabic.alignment = HorizontalAlignment::Right;
  // A font entry changes only what it sets; the others read from the left again explicitly, or a
  // label would stay right-aligned after Arabic.
  auto leftToRight = [](LanguageCode code, const char* font) {
    I18NFonts f{code, font};
    f.customAlignment = true;
    f.alignment = HorizontalAlignment::Left;
    return f;
  };
  I18NFonts hindi = leftToRight(LanguageCode::HI, "Noto Sans Devanagari");
  hindi.customLineSpacing = true;
  hindi.lineSpacing = 1.2f;
  I18NFonts thai = leftToRight(LanguageCode::TH, "Noto Sans Thai");
  thai.customLineSpacing = true;
  thai.lineSpacing = 1.2f;
  service->SetLangFonts({
      arabic,
      hindi,
      thai,
      leftToRight(LanguageCode::JA, "Noto Sans CJK JP"),
      leftToRight(LanguageCode::ZH, "Noto Sans CJK SC"),
      leftToRight(LanguageCode::KO, "Noto Sans CJK KR"),
  });
}

}  // namespace app
