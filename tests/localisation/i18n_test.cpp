/*
 * Tests the translation service from file text to looked-up text, along with its choice of
 * language, its events and its behaviour with faulty files. Most tests build a service through the
 * fixture's Make(), whose activation records the instance and runs init(), and then change the
 * language and look texts up. Stored preferences, locale variables, the recorded instance and the
 * event lists outlive a single service, so tests that make several services or listen to events
 * undo their changes. The last two tests need no service: they check how locale names and
 * variables map to a language.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/player_prefs.h"
#include "engine/runtime/log.h"
#include "localisation/i18n.h"
#include "localisation/translation_file.h"
#include "tests/localisation/i18n_fixture.h"

namespace {

// DE is a language of the enumeration that this file has no column for.
const char* kFile =
    "Key,EN,PL\n"
    "# ^commented,no,nie\n"
    "^hello,Hello,Cześć\n"
    "\n"
    "^empty,,Pusty\n"
    "^quotes,\"\",\"\"\n"
    "^comma,\"One, two\",\"Raz, dwa\"\n"
    "^lines,Line one\\nLine two,Pierwsza\\nDruga\n"
    "^sum,{0} x {1} = {{{2}}},{0} razy {1}\n"
    "^dup,First,Pierwszy\n"
    "^dup,Second,Drugi\n"
    "not an entry,a,b\n";

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class I18NTest : public I18NFixture {};

}  // namespace

TEST_F(I18NTest, LookupsFollowTheFileFormat) {
  I18N* s = Make(kFile);
  ASSERT_EQ(I18N::instance(), s);
  // The fixture starts with no stored language and no locale variables, which leaves English.
  EXPECT_EQ(s->GetCurrentLanguage(), LanguageCode::EN);
  // Languages come in the order of the header's columns, and only those with a column are listed.
  EXPECT_EQ(s->availableLangs(), (std::vector<LanguageCode>{LanguageCode::EN, LanguageCode::PL}));

  EXPECT_EQ(s->getValue("^hello"), "Hello");
  EXPECT_EQ(s->getValue("^empty"), " ");  // an empty cell is a space, not a missing text
  EXPECT_EQ(s->getValue("^quotes"), "");  // two quotes are the empty text
  EXPECT_EQ(s->getValue("^comma"), "One, two");
  EXPECT_EQ(s->getValue("^lines"), "Line one\nLine two");
  EXPECT_EQ(s->getValue("^dup"), "First");
  // A line that starts with "#" makes no entry, even though a key follows in it.
  EXPECT_EQ(s->getValue("^commented"), "Translation missing for ^commented");
  // Keys are matched with their case.
  EXPECT_EQ(s->getValue("^Hello"), "Translation missing for ^Hello");
  // The empty key gives an empty text and not the message for a missing one.
  EXPECT_EQ(s->getValue(""), "");

  s->setLanguage(LanguageCode::PL);
  EXPECT_EQ(s->getValue("^hello"), "Cześć");
  EXPECT_EQ(s->getValue("^dup"), "Pierwszy");  // the first entry wins in every language
  EXPECT_EQ(s->getValue("^comma"), "Raz, dwa");
}

TEST_F(I18NTest, ParametersUseCompositeFormatOnlyWhenGiven) {
  I18N* s = Make(kFile);
  // In composite format "{{" and "}}" stand for single braces, so "{{{2}}}" is a brace, the third
  // argument and a brace: {56}.
  EXPECT_EQ(s->getValue("^sum", {"7", "8", "56"}), "7 x 8 = {56}");
  // An empty list counts as no parameters: the text is returned as it stands, with its braces
  // still doubled.
  EXPECT_EQ(s->getValue("^sum", {}), "{0} x {1} = {{{2}}}");
  EXPECT_EQ(s->getValue("^sum"), "{0} x {1} = {{{2}}}");
  engine::LogCapture cap;
  EXPECT_EQ(s->getValue("^sum", {"7"}), "{0} x {1} = {{{2}}}");  // too few: shown unformatted
  EXPECT_TRUE(cap.Contains("^sum"));
  s->SetNoTranslationText("?? {0} ??");
  // The text for a missing key is itself a format whose {0} is the key. The caller's own argument
  // "x" does not appear in it.
  EXPECT_EQ(s->getValue("^none", {"x"}), "?? ^none ??");
}

TEST_F(I18NTest, LanguageWithoutColumnCanBeChosenAndMissesEveryText) {
  I18N* s = Make(kFile);
  s->setLanguage(LanguageCode::DE);
  // The choice is kept and stored although no text can be found for it; there is no quiet return
  // to English.
  EXPECT_EQ(s->gameLang(), LanguageCode::DE);
  EXPECT_EQ(s->getValue("^hello"), "Translation missing for ^hello");
  EXPECT_EQ(engine::PlayerPrefs::GetString(I18N::GAME_LANG), "DE");
}

TEST_F(I18NTest, CrlfHeaderLosesTheLastLanguage) {
  // Lines are split at "\n" only, so the last header cell is "PL" with a carriage return behind
  // it, which matches no language. EN is not the last cell and stays whole.
  I18N* s = Make("Key,EN,PL\r\n^hello,Hello,Cześć\r\n");
  EXPECT_EQ(s->availableLangs(), (std::vector<LanguageCode>{LanguageCode::EN}));
  EXPECT_EQ(s->getValue("^hello"), "Hello");
  s->setLanguage(LanguageCode::PL);
  EXPECT_EQ(s->getValue("^hello"), "Translation missing for ^hello");
}

TEST_F(I18NTest, FirstStartChoosesStoredThenSystemLanguageElseEnglish) {
  // In the fields for the variables nullptr means unset, which is not the same as set but empty.
  struct Case {
    const char* stored;    // nullptr: no preference
    const char* language;  // LANGUAGE, the priority list
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    LanguageCode expected;
  } cases[] = {
      {nullptr, nullptr, nullptr, nullptr, "pl_PL.UTF-8", LanguageCode::PL},
      {nullptr, nullptr, nullptr, nullptr, "it_IT.UTF-8", LanguageCode::IT},
      {nullptr, nullptr, nullptr, nullptr, "pt_BR", LanguageCode::PT},
      {nullptr, nullptr, nullptr, nullptr, "ru_RU.UTF-8", LanguageCode::RU},
      {nullptr, nullptr, nullptr, nullptr, "cs_CZ.UTF-8", LanguageCode::CZ},
      {nullptr, nullptr, nullptr, nullptr, "nl_BE", LanguageCode::NL},
      {nullptr, nullptr, nullptr, nullptr, "ar_EG.UTF-8", LanguageCode::AR},
      {nullptr, nullptr, nullptr, nullptr, "hi_IN", LanguageCode::HI},
      {nullptr, nullptr, nullptr, nullptr, "ms_MY.UTF-8", LanguageCode::MS},
      {nullptr, nullptr, nullptr, nullptr, "zh_CN.UTF-8", LanguageCode::ZH},
      {nullptr, nullptr, nullptr, nullptr, "zh_TW.UTF-8", LanguageCode::ZH},
      {nullptr, nullptr, nullptr, nullptr, "zh", LanguageCode::ZH},
      {nullptr, nullptr, nullptr, nullptr, "da_DK", LanguageCode::DK},
      {nullptr, nullptr, nullptr, nullptr, "af_ZA", LanguageCode::EN},  // a language the app lacks
      {nullptr, nullptr, nullptr, nullptr, "C", LanguageCode::EN},
      {nullptr, nullptr, nullptr, nullptr, "POSIX", LanguageCode::EN},
      {nullptr, nullptr, nullptr, nullptr, nullptr, LanguageCode::EN},
      {nullptr, nullptr, "de_DE.UTF-8", "fr_FR", "pl_PL", LanguageCode::DE},  // LC_ALL comes first
      {nullptr, nullptr, nullptr, "fr_FR", "pl_PL", LanguageCode::FR},        // then LC_MESSAGES
      {nullptr, "uk:ru", "de_DE", nullptr, "pl_PL", LanguageCode::UK},        // LANGUAGE before all
      {nullptr, "af:he:ja_JP", nullptr, nullptr, "pl_PL", LanguageCode::JA},  // first the app has
      {nullptr, "af", nullptr, nullptr, "pl_PL", LanguageCode::PL},           // none in the list: the locale
      {nullptr, "", nullptr, nullptr, "sv_SE", LanguageCode::SV},
      {"PL", "ja", "de_DE", nullptr, nullptr, LanguageCode::PL},     // the stored language wins
      {"pl", nullptr, "de_DE", nullptr, nullptr, LanguageCode::EN},  // not a code name: English, silently
      {"", nullptr, nullptr, nullptr, "sv_SE", LanguageCode::EN},
  };
  auto put = [](const char* name, const char* value) { value ? setenv(name, value, 1) : unsetenv(name); };
  for (const auto& c : cases) {
    // Each round stores the language it chose, and a stored one wins over the environment, so the
    // next round has to start without it.
    engine::PlayerPrefs::DeleteAll();
    if (c.stored) engine::PlayerPrefs::SetString(I18N::GAME_LANG, c.stored);
    put("LANGUAGE", c.language);
    put("LC_ALL", c.lcAll);
    put("LC_MESSAGES", c.lcMessages);
    put("LANG", c.lang);
    engine::LogCapture cap;
    // The file has columns for EN and PL only, yet cases expect IT, JA and others: the first
    // choice goes by the languages the service knows, not by the file's columns.
    I18N* s = Make(kFile);
    EXPECT_EQ(s->GetCurrentLanguage(), c.expected)
        << (c.language ? c.language : "-") << " " << (c.lang ? c.lang : "-") << " " << (c.stored ? c.stored : "-");
    // The choice is written back under its code name at the first start, also where English was
    // only the fallback: a stored "pl" is replaced by "EN".
    EXPECT_EQ(engine::PlayerPrefs::GetString(I18N::GAME_LANG), std::string(translation_file::LanguageName(c.expected)));
    // Falling back is not reported, neither for an unknown stored name nor for a language the app
    // lacks.
    EXPECT_TRUE(cap.Lines().empty());
    scene.Destroy(&s->gameObject());
    // Destruction is completed by this step. Were the old service still recorded, the one made in
    // the next round would destroy itself as a second instance.
    scene.StepAfterRender();
  }
  // The fixture does not clear LANGUAGE, so it must not be left set for the tests that follow.
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(name);
}

TEST_F(I18NTest, EverySetLanguageStoresAndAnnouncesAlsoTheSameLanguage) {
  I18N* s = Make(kFile);
  std::vector<LanguageCode> heard;
  // Added after Make(), so nothing that init() announces is counted. The event is static and the
  // handler refers to a local, so it has to be removed before the test ends.
  auto id = I18N::OnLanguageChanged.Add([&](LanguageCode c) { heard.push_back(c); });
  s->setLanguage(LanguageCode::PL);
  s->setLanguage(LanguageCode::PL);
  // The overload that takes a name returns whether it knew the name.
  EXPECT_TRUE(s->setLanguage(std::string_view("EN")));
  EXPECT_FALSE(s->setLanguage(std::string_view("en")));  // names are exact: nothing happens
  EXPECT_FALSE(s->setLanguage(std::string_view("")));
  I18N::OnLanguageChanged.Remove(id);
  // Choosing PL twice is heard twice; the two refused names leave no trace.
  EXPECT_EQ(heard, (std::vector<LanguageCode>{LanguageCode::PL, LanguageCode::PL, LanguageCode::EN}));
  EXPECT_EQ(engine::PlayerPrefs::GetString(I18N::GAME_LANG), "EN");
}

TEST_F(I18NTest, CodeOutsideTheEnumerationFallsBackToEnglishWithError) {
  I18N* s = Make(kFile);
  // Starting from PL makes the fallback visible: a service that merely ignored the bad code would
  // stay at PL.
  s->setLanguage(LanguageCode::PL);
  engine::LogCapture cap;
  s->setLanguage(static_cast<LanguageCode>(42));
  EXPECT_EQ(s->gameLang(), LanguageCode::EN);
  // ASSERT, because the next lines read the first entry.
  ASSERT_EQ(cap.Lines().size(), 1u);
  EXPECT_EQ(cap.Lines()[0].level, engine::LogLevel::Error);
  EXPECT_EQ(cap.Lines()[0].text, "Language 42 not recognized! Using default language.");
}

TEST_F(I18NTest, CustomFontsAreAnnouncedOnlyWhenUsed) {
  I18N* s = Make(kFile);
  std::vector<std::optional<I18NFonts>> heard;
  auto id = I18N::OnFontChanged.Add([&](const std::optional<I18NFonts>& f) { heard.push_back(f); });
  I18NFonts arabic{LanguageCode::AR, "Noto Sans Arabic", true, 1.2f, true, -15, true, HorizontalAlignment::Right};
  // Two entries for one language show which of them is used.
  I18NFonts polishFirst{LanguageCode::PL, "First"}, polishSecond{LanguageCode::PL, "Second"};
  s->SetLangFonts({arabic, polishFirst, polishSecond});

  s->setLanguage(LanguageCode::PL);  // custom fonts are off: no font event
  EXPECT_TRUE(heard.empty());
  EXPECT_FALSE(s->customFont());

  // Turning fonts on announces nothing by itself: the three events counted below come from the
  // three language changes that follow.
  s->SetUseCustomFonts(true);
  s->setLanguage(LanguageCode::PL);
  s->setLanguage(LanguageCode::EN);
  s->setLanguage(LanguageCode::AR);
  I18N::OnFontChanged.Remove(id);
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_EQ(heard[0], polishFirst);  // the first entry of the language
  // English has no entry in the list, and listeners are told so with an empty value, so that they
  // can drop the Polish font.
  EXPECT_EQ(heard[1], std::nullopt);
  EXPECT_EQ(heard[2], arabic);
  EXPECT_EQ(s->customFont(), arabic);
  s->SetUseCustomFonts(false);
  // The language is still Arabic here, but with custom fonts off its entry is no longer given out.
  EXPECT_EQ(s->customFont(), std::nullopt);
}

TEST_F(I18NTest, SecondServiceDestroysItselfAndTheFirstStays) {
  I18N* first = Make(kFile, "first");
  I18N* second = Make("Key,EN\n^hello,Other\n", "second");
  EXPECT_EQ(I18N::instance(), first);
  // The second service is only marked at this point; its object leaves the scene with the step
  // below.
  EXPECT_TRUE(second->isDestroying());
  scene.StepAfterRender();
  EXPECT_EQ(scene.Find("second", true), nullptr);
  // "Other" would show that the second file had replaced the texts of the first.
  EXPECT_EQ(I18N::instance()->getValue("^hello"), "Hello");
}

TEST_F(I18NTest, InstanceFindsAndInitialisesTheServiceBeforeItsCreationStep) {
  // Polish instead of the fallback English, so that the text below proves that the system language
  // was read as well.
  setenv("LANG", "pl_PL.UTF-8", 1);
  // Created inactive, so the component's creation step has not run when instance() is called.
  engine::Object* o = scene.CreateObject("I18N", nullptr, false);
  o->AddComponent<I18N>(TextAsset::FromText("test.csv", kFile));
  I18N* s = I18N::instance();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->getValue("^hello"), "Cześć");
  std::vector<LanguageCode> heard;
  // A second init would announce the language again, so an empty list proves that there was none.
  auto id = I18N::OnLanguageChanged.Add([&](LanguageCode c) { heard.push_back(c); });
  o->SetActive(true);  // its creation step finds itself recorded: no second init
  I18N::OnLanguageChanged.Remove(id);
  EXPECT_TRUE(heard.empty());
  EXPECT_FALSE(s->isDestroying());
}

TEST_F(I18NTest, FaultyFilesLeaveTextsMissingWithoutCrashing) {
  {
    engine::LogCapture cap;
    // The row for ^short has two cells where the header has three. It is reported and its Polish
    // text is missing, while the row after it is read as usual.
    I18N* s = Make("Key,EN,PL\n^short,Only English\n^ok,A,B\n");
    EXPECT_TRUE(cap.Contains("^short has 2 cells, expected 3"));
    s->setLanguage(LanguageCode::PL);
    EXPECT_EQ(s->getValue("^short"), "Translation missing for ^short");
    EXPECT_EQ(s->getValue("^ok"), "B");
    // The service has to go before the next block makes another, or the new one would give way to
    // it. Its stored choice, PL, stays in the preferences.
    scene.Destroy(&s->gameObject());
    scene.StepAfterRender();
  }
  {
    engine::LogCapture cap;
    engine::Object* o = scene.CreateObject("I18N", nullptr, false);
    // The path names no file, which has to be logged and leave a service that still answers
    // lookups.
    I18N* s = o->AddComponent<I18N>(TextAsset::FromFile(dir + "/no such file.csv"));
    o->SetActive(true);
    EXPECT_TRUE(cap.Contains("is missing"));
    EXPECT_EQ(s->GetCurrentLanguage(), LanguageCode::PL);  // stored by the first service; every table exists
    EXPECT_EQ(s->getValue("^hello"), "Translation missing for ^hello");
  }
}

TEST(SystemLanguage, LocalesGiveTheLanguageStringsOfFirstStart) {
  struct Case {
    const char* locale;
    // Empty for a language that the app does not have.
    std::optional<std::string> code;
  } cases[] = {
      {"ca_ES.UTF-8", "CA"},
      {"zh", "ZH"},
      {"da_DK", "DK"},
      {"en_GB", "EN"},
      {"fi_FI", "FI"},
      {"fr_CA", "FR"},
      {"de_DE@euro", "DE"},
      {"el_GR", "EL"},
      {"hu_HU", "HU"},
      {"id_ID", "ID"},
      {"ja_JP", "JA"},
      {"ko_KR", "KO"},
      {"nb_NO", "NO"},
      {"pl_PL", "PL"},
      {"ro_RO", "RO"},
      {"hr_HR", "HR"},
      {"sr_RS", "HR"},
      {"sk_SK", "SK"},
      {"es_MX", "ES"},
      {"sv_SE", "SV"},
      {"th_TH", "TH"},
      {"tr_TR", "TR"},
      {"uk_UA", "UK"},
      {"vi_VN", "VI"},
      {"C", "EN"},
      {"POSIX", "EN"},
      {"", "EN"},
      {"C.UTF-8", "EN"},
      {"it_IT", "IT"},
      {"pt_PT", "PT"},
      {"ru_RU", "RU"},
      {"cs_CZ", "CZ"},
      {"nl_NL", "NL"},
      {"ar_EG", "AR"},
      {"hi_IN", "HI"},
      {"ms_MY", "MS"},
      {"zh_CN", "ZH"},
      {"zh_TW", "ZH"},
      {"zh_Hant_HK", "ZH"},
      // Languages the app does not have: the caller falls back to English.
      {"af_ZA", std::nullopt},
      {"he_IL", std::nullopt},
      {"eu_ES", std::nullopt},
  };
  for (const auto& c : cases) {
    // Two steps are tested together: the locale name gives a system language, and that gives the
    // app's code. The code need not match the locale's letters: "da_DK" gives DK, "cs_CZ" gives CZ
    // and "sr_RS" gives HR.
    EXPECT_EQ(LanguageStringForSystemLanguage(engine::SystemLanguageFromLocale(c.locale)), c.code) << c.locale;
  }
}

TEST(SystemLanguage, EnvironmentOrderIsLcAllLcMessagesLang) {
  // A variable that is set but empty counts as unset, so LC_MESSAGES decides and Finnish is
  // expected, although LC_ALL ranks higher.
  setenv("LC_ALL", "", 1);
  setenv("LC_MESSAGES", "fi_FI", 1);
  setenv("LANG", "de_DE", 1);
  EXPECT_EQ(engine::CurrentSystemLanguage(), engine::SystemLanguage::Finnish);
  // With a value in it LC_ALL wins, while the other two are still set.
  setenv("LC_ALL", "sv_SE", 1);
  EXPECT_EQ(engine::CurrentSystemLanguage(), engine::SystemLanguage::Swedish);
  // This test does not use the fixture, so it has to clear the variables itself, for the tests
  // after it as well as for the last check.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(name);
  EXPECT_EQ(engine::CurrentSystemLanguage(), engine::SystemLanguage::Unknown);
}
