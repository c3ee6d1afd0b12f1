// The names of the app's pages: each page's object under Canvas/GUI/Pages, which is what a page asks
// for when it changes to another (Page::ChangePage) and what the automation scripts' paths start with.
// The first page shown is kMainMenu.
#pragma once

namespace page_name {
inline constexpr const char* kMainMenu = "START";
inline constexpr const char* kLanguages = "JĘZYKI";
inline constexpr const char* kAppInfo = "APPINFO";
inline constexpr const char* kSettings = "SETTINGS";
inline constexpr const char* kLearnStart = "NAUKA START";
inline constexpr const char* kTestStart = "TEST START";
inline constexpr const char* kTables = "Tablice";
inline constexpr const char* kFluencyGrid = "SIATKA";
inline constexpr const char* kLearn = "NAUKA";
inline constexpr const char* kLearnSummary = "NAUKA WYNIK";
inline constexpr const char* kTest = "TEST";
inline constexpr const char* kTestSummary = "TEST WYNIK";
inline constexpr const char* kTestAnswersList = "TEST LISTA ODPOWIEDZI";
}  // namespace page_name
