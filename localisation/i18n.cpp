/*
 * Turns a delimited translation file into one key-to-text table per language, chooses the current
 * language and looks up texts in it. Registering the service runs init, which parses the file
 * before choosing a language, since the switch already reads the window title from the tables. The
 * choice goes from the saved preference to the system's languages and then the default. Each
 * switch is saved and announced to listeners.
 */
#include "localisation/i18n.h"

#include "engine/render/window_options.h"
#include "engine/ui/key_navigation.h"
#include "engine/platform/player_prefs.h"
#include "engine/runtime/log.h"
#include "engine/scene/scene.h"
#include "localisation/translation_file.h"

using translation_file::LanguageFromName;
using translation_file::LanguageName;

// A registered service is returned as it is; one that is merely found is initialised first, so its
// texts are loaded before the caller uses them.
I18N* I18N::instance() {
  if (I18N* live = _instance.Registered()) return live;
  I18N* found = _instance.Find();
  if (found) found->init();
  return found;
}

void I18N::instance(I18N* service) {
  // Registration comes before init, because init announces the language and a listener may ask for
  // instance() during that call.
  _instance.Set(service);
  if (service) service->init();
}

// The first service to register stays; a later one destroys its own game object.
void I18N::Awake() {
  if (!_instance.Registered()) instance(this);
  if (I18N* registered = _instance.Registered(); registered && registered != this) scene().Destroy(&gameObject());
}

void I18N::init() {
  // _parseLanguage appends to this list, so a repeated init would otherwise list the languages
  // twice.
  _availableLangs.clear();
  _langs = _parseLanguage(_languageFile);

  std::optional<std::string> language;
  if (engine::PlayerPrefs::HasKey(GAME_LANG)) {
    language = engine::PlayerPrefs::GetString(GAME_LANG);
  } else {
    // The first language of the user's list that the app has; none of them: English.
    for (engine::SystemLanguage wanted : engine::PreferredSystemLanguages()) {
      language = LanguageStringForSystemLanguage(wanted);
      if (language) break;
    }
  }
  // A saved name that is not a language goes straight to the default, without a look at the
  // system's list.
  if (!language || !setLanguage(std::string_view(*language))) setLanguage(_defaultLang);

  scene().DontDestroyOnLoad(&gameObject());
}

std::map<LanguageCode, I18N::Table> I18N::_parseLanguage(const TextAsset& lang) {
  std::map<LanguageCode, Table> langs;
  // Every language gets a table, even an empty one, so setLanguage accepts any known code when the
  // file lacks that language or is missing.
  for (int32_t i = 0; i < LANGUAGE_CODE_COUNT; ++i) langs[static_cast<LanguageCode>(i)];

  if (!lang.text) {
    engine::Debug::LogError("Translation file " + lang.name + " is missing" +
                            (lang.error.empty() ? std::string() : " (" + lang.error + ")") +
                            "; every text reads as missing");
    return langs;
  }
  std::vector<std::string_view> lines = translation_file::SplitLines(*lang.text);
  if (lines.empty()) {
    engine::Debug::LogError("Translation file " + lang.name + " has no header line");
    return langs;
  }

  std::vector<std::string_view> header = translation_file::SplitCells(lines[0], _delimiter);
  for (size_t i = 0; i < header.size(); ++i) {
    if (auto code = LanguageFromName(header[i])) {
      _availableLangs.push_back(*code);
    } else if (i > 0) {
      // Entry cells are read by language position, so such a cell shifts every later column.
      engine::Debug::LogWarning("Translation file " + lang.name + ": header cell \"" + std::string(header[i]) +
                                "\" is not a language");
    }
  }

  // Pointers into a std::map stay valid while entries are added, and their order follows the
  // language columns of the header.
  std::vector<Table*> tables;
  for (LanguageCode code : _availableLangs) {
    tables.push_back(&langs[code]);
    tables.back()->reserve(lines.size());
  }

  for (std::string_view line : lines) {
    if (line.empty() || line[0] != '^') continue;  // comments ("#") and every other line
    std::vector<std::string_view> cells = translation_file::SplitCells(line, _delimiter);
    std::string key(cells[0]);
    if (cells.size() < tables.size() + 1) {
      engine::Debug::LogWarning("Translation file " + lang.name + ": " + key + " has " + std::to_string(cells.size()) +
                                " cells, expected " + std::to_string(tables.size() + 1));
    }
    // Column k of the tables reads cell k + 1, after the key. With three languages, a row of three
    // cells fills the first two and leaves the third without the key. A later row with the same
    // key can still fill that gap, as duplicates are checked per language.
    for (size_t k = 0; k < tables.size(); ++k) {
      Table& table = *tables[k];
      if (table.find(key) != table.end()) continue;  // the first entry of a key wins
      if (k + 1 >= cells.size()) continue;           // a short line leaves the key without text
      std::string_view cell = cells[k + 1];
      // An empty cell is stored as a space, because getValue treats an empty text as missing.
      table.emplace(key, cell.empty() ? std::string(" ") : std::string(cell));
    }
  }
  return langs;
}

void I18N::setLanguage(LanguageCode langCode) {
  if (_langs.find(langCode) != _langs.end()) {
    _gameLang = langCode;
  } else {
    _gameLang = _defaultLang;
    engine::Debug::LogError("Language " + std::to_string(static_cast<int32_t>(langCode)) +
                            " not recognized! Using default language.");
  }
  // Saved as a name, the form init reads back. _gameLang must be set by now, as the title lookup
  // below depends on it.
  engine::PlayerPrefs::SetString(GAME_LANG, LanguageName(_gameLang));
  engine::KeyNavigation::SetRightToLeft(_gameLang == LanguageCode::AR);
  engine::WindowTitle::Set(getValue(WINDOW_TITLE));
  OnLanguageChanged.Invoke(_gameLang);

  // Listeners to OnLanguageChanged still see the previous font; OnFontChanged follows with the new
  // one, or with none if the language has no entry.
  _currentCustomFont.reset();
  if (_useCustomFonts) {
    for (const I18NFonts& f : _langFonts) {
      if (f.lang == _gameLang) {
        _currentCustomFont = f;
        break;
      }
    }
    OnFontChanged.Invoke(_currentCustomFont);
  }
}

bool I18N::setLanguage(std::string_view langCode) {
  std::optional<LanguageCode> code = LanguageFromName(langCode);
  if (!code) return false;
  setLanguage(*code);
  return true;
}

std::string I18N::getValue(std::string_view key) const { return getValue(key, {}); }

std::string I18N::getValue(std::string_view key, const std::vector<std::string>& parameters) const {
  const std::string* found = nullptr;
  if (auto lang = _langs.find(_gameLang); lang != _langs.end()) {
    if (auto it = lang->second.find(key); it != lang->second.end()) found = &it->second;
  }
  if (!found || found->empty()) {
    // An empty key gives an empty text; any other missing key is shown inside the no-translation
    // text, or that text is used as it stands if it cannot be formatted.
    if (key.empty()) return {};
    return translation_file::Format(_noTranslationText, {std::string(key)}).value_or(_noTranslationText);
  }

  std::string_view text = *found;
  // One pair of enclosing quotes is removed; the length check keeps a lone quote from counting as
  // both ends.
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);

  std::string result;
  result.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // A backslash followed by n becomes a line break, and other backslashes stay. This happens
    // before formatting, so parameter values are not altered.
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      result += '\n';
      ++i;
    } else {
      result += text[i];
    }
  }

  // Without parameters the text is not formatted, so any placeholders in it appear as written.
  if (parameters.empty()) return result;
  if (std::optional<std::string> formatted = translation_file::Format(result, parameters)) return *formatted;
  engine::Debug::LogWarning("Translation of " + std::string(key) + " cannot take " + std::to_string(parameters.size()) +
                            " parameters; shown unformatted");
  return result;
}

// The names are the app's own and not always ISO 639 codes: Czech is CZ and Danish DK. An unlisted
// language gives nullopt, which lets init try the user's next one, while Unknown ends that search
// with English.
std::optional<std::string> LanguageStringForSystemLanguage(engine::SystemLanguage language) {
  using L = engine::SystemLanguage;
  switch (language) {
    case L::Arabic: return "AR";
    case L::Catalan: return "CA";
    case L::Chinese:
    case L::ChineseSimplified:
    case L::ChineseTraditional: return "ZH";
    case L::Czech: return "CZ";
    case L::Danish: return "DK";
    case L::Dutch: return "NL";
    case L::English: return "EN";
    case L::Finnish: return "FI";
    case L::French: return "FR";
    case L::German: return "DE";
    case L::Greek: return "EL";
    case L::Hindi: return "HI";
    case L::Hungarian: return "HU";
    case L::Indonesian: return "ID";
    case L::Italian: return "IT";
    case L::Japanese: return "JA";
    case L::Korean: return "KO";
    case L::Malay: return "MS";
    case L::Norwegian: return "NO";
    case L::Polish: return "PL";
    case L::Portuguese: return "PT";
    case L::Romanian: return "RO";
    case L::Russian: return "RU";
    case L::SerboCroatian: return "HR";
    case L::Slovak: return "SK";
    case L::Spanish: return "ES";
    case L::Swedish: return "SV";
    case L::Thai: return "TH";
    case L::Turkish: return "TR";
    case L::Ukrainian: return "UK";
    case L::Vietnamese: return "VI";
    case L::Unknown: return "EN";
    default: return std::nullopt;
  }
}
