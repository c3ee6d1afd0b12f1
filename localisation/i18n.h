// I18N: the single translation service. It reads the translation file (every text in every language),
// chooses the language at start (the stored one, else the device's, else English), answers with the
// text of a key in the current language with parameters filled in, and announces language and font
// changes through two static events. One component on one scene object; a second copy destroys itself.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "localisation/language_code.h"
#include "engine/platform/system_language.h"
#include "engine/runtime/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_instance.h"
#include "localisation/i18n_fonts.h"
#include "localisation/text_asset.h"

class I18N : public engine::ComponentT<I18N> {
 public:
  // Delegate shapes of the two events. The font may be empty: no custom font for this language.
  using LanguageChange = void(LanguageCode newLanguage);
  using FontChange = void(const std::optional<I18NFonts>& newFont);

  // Texts of one language, by key (caret included). Lookups take string views without copying.
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Table = std::unordered_map<std::string, std::string, KeyHash, std::equal_to<>>;

  static constexpr LanguageCode _defaultLang = LanguageCode::EN;
  static constexpr const char* GAME_LANG = "game_language";  // preference key of the language
  static constexpr const char* WINDOW_TITLE = "^appTitle1";  // the desktop window's title, per language
  static inline engine::Event<LanguageCode> OnLanguageChanged;
  static inline engine::Event<const std::optional<I18NFonts>&> OnFontChanged;

  I18N() = default;
  explicit I18N(TextAsset languageFile) : _languageFile(std::move(languageFile)) {}
  I18N(const I18N&) = default;

  // The service. If none is alive, finds the service object in the current scene (inactive ones
  // included), records it and runs its init(); nullptr when the scene has none.
  static I18N* instance();
  // Records `service` and runs its init().
  static void instance(I18N* service);

  // Sets, stores under "game_language" and announces the language (also when it does not change);
  // with custom fonts it then announces the language's font entry.
  void setLanguage(LanguageCode langCode);
  // The same for the exact name of a LanguageCode member ("PL"). Any other text fails: false, and
  // nothing changes.
  bool setLanguage(std::string_view langCode);

  // The text of `key` in the current language: outer quotes removed, "\n" turned into a line break,
  // and, when parameters are given, "{0}", "{1}", ... filled in. "Translation missing for <key>" when
  // there is no text; "" for an empty key.
  std::string getValue(std::string_view key) const;
  std::string getValue(std::string_view key, const std::vector<std::string>& parameters) const;

  LanguageCode GetCurrentLanguage() const { return _gameLang; }
  LanguageCode gameLang() const { return _gameLang; }
  bool useCustomFonts() const { return _useCustomFonts; }
  // The font entry of the current language while custom fonts are used; empty otherwise.
  std::optional<I18NFonts> customFont() const { return _useCustomFonts ? _currentCustomFont : std::nullopt; }
  const std::vector<LanguageCode>& availableLangs() const { return _availableLangs; }

  void init();
  // Reads the file into one table per LanguageCode member and fills _availableLangs from its header.
  std::map<LanguageCode, Table> _parseLanguage(const TextAsset& lang);

  // Scene settings.
  void SetUseCustomFonts(bool use) { _useCustomFonts = use; }
  void SetLangFonts(std::vector<I18NFonts> fonts) { _langFonts = std::move(fonts); }
  void SetDelimiter(std::string delimiter) { _delimiter = std::move(delimiter); }
  void SetNoTranslationText(std::string text) { _noTranslationText = std::move(text); }

 protected:
  void Awake() override;

 private:
  static inline engine::SceneInstance<I18N> _instance;

  std::map<LanguageCode, Table> _langs;
  LanguageCode _gameLang = _defaultLang;
  std::string _noTranslationText = "Translation missing for {0}";
  TextAsset _languageFile;
  // The column separator. It is matched as plain text (never compiled as a pattern).
  std::string _delimiter = ",";
  std::vector<LanguageCode> _availableLangs;
  bool _useCustomFonts = false;
  std::optional<I18NFonts> _currentCustomFont;
  std::vector<I18NFonts> _langFonts;
};

// The language string that a system language gives at first start ("PL"), "EN" for a language the
// platform cannot identify, or nothing for every other language.
std::optional<std::string> LanguageStringForSystemLanguage(engine::SystemLanguage language);
