// The application controller: one component in the scene, reached through App::instance. It owns the
// current profile and the profile store, makes sure the five profiles exist at start-up, switches
// profiles, keeps the state of the running lesson or test, runs the test countdown and offers the
// profile's settings to the screens.
//
// Its operations are spread over several sources, one per concern:
//   core/app.cpp            life cycle, profiles, saving, countdown, adverts flag, accessors
//   core/app_questions.cpp  question pool and offered answers
//   core/app_answers.cpp    answer evaluation and progress
//   core/app_legacy.cpp     conversion of older saves
//   core/app_language.cpp   the link to the translation service
//   core/app_promo.cpp      the link to the banner catalogue
//
// Inside App the private operation Answer hides the record type of the same name: write ::Answer for
// the record.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/answer.h"
#include "core/int_matrix.h"
#include "core/language_code.h"
#include "core/mode.h"
#include "core/operations.h"
#include "core/user.h"

template <class T>
class SaveManager;

class App {
 public:
  // Limits of products and factors.
  static constexpr int32_t MAX_RANGE = 90000;
  static constexpr int32_t MIN_RANGE = 0;
  static constexpr int32_t LEGACY_MAX_FACTOR_NUMBERS = 10;
  static constexpr int32_t MAX_FACTOR_NUMBERS = 300;
  static constexpr int32_t MAX_SERIES = 5;

  // Arguments of GetFactorValue.
  enum class FactorType : int32_t { A = 0, B = 1 };
  enum class RangeValueType : int32_t { Min = 0, Max = 1 };

  // The single controller; set when the component is created, cleared when it is destroyed.
  static App* instance;

  App();
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // --- life cycle ---
  void Awake();
  void Start();
  void Update();

  // --- profiles ---
  void ChangeCurrentUser(int32_t userIndex);
  void Save();
  void IncreaseSession();
  void ResetUserProgress();
  void FilterAvailabeOperations();
  void RestartApp();
  void OpenPrivacyPolicy();

  // Set by the main menu when it sends the app to the background; consumed on return.
  bool AppExit = false;

  // --- countdown ---
  void ResetTimer();
  void StopTimer();
  void SetChangeTime(bool changeTime);
  double GetTimeLeft() const { return timeLeft; }

  // --- adverts flag ---
  void SetAddsState(bool newState);

  // --- profile setters ---
  void SetMode(Mode mode);
  void SetFactorARange(int32_t min, int32_t max);
  void SetFactorBRange(int32_t min, int32_t max);
  void SetProductRangeFrom(int32_t productRangeFrom);
  void SetProductRangeTo(int32_t productRangeTo);
  void SetAdditionalRange(bool additionalRange);
  void SetShowCubes(bool showCubes);
  void SetWrittenLearnPercent(int32_t writtenLearnPercent);
  void SetTestWrittenAnswers(bool writtenAnswers);
  void SetTime(double time);
  void SetPreviousPercent(double previousPercent);

  // --- profile getters ---
  User& GetCurrentUserProfile() { return currentUserProfile; }
  Mode GetMode() const;
  bool GetShowCubes() const;
  double GetTimeForAnswer() const;
  bool GetTestWriteAnswer() const;
  bool GetAdditionalRange() const;
  int32_t GetLearnWrittenPercent() const;
  int32_t GetProductFrom(bool getAdditionalRange) const;
  int32_t GetProductTo(bool getAdditionalRange) const;
  int32_t GetSession() const;

  // --- lesson and test state getters ---
  int32_t GetQuestionsCounter() const { return questionsCounter; }
  int32_t GetCorrectAnswers() const { return correctAnswers; }
  int32_t GetLearnWrongAnswers() const { return wrongAnswers; }
  int32_t GetTestWrongAnswers() const { return numberOfTestQuestions - correctAnswers; }
  int32_t GetNumberOfTestAnswers() const { return numberOfAnswers; }
  int32_t GetNumberOfQuestions() const { return numberOfTestQuestions; }
  int32_t GetNumberOfLearnQuestions() const { return numberOfLearnQuestions; }
  std::vector<int32_t>& GetAvailableAnswers() { return availableAnswers; }
  std::vector<Operations>& GetAvailableOperations() { return availableOperations; }
  std::vector<::Answer>& GetAnswersList() { return testAnswers; }
  Operations GetCurrentOPeration() const { return currentOperation; }
  int32_t GetFirstFactor() const { return firstFactor; }
  int32_t GetSecondFactor() const { return secondFactor; }
  int32_t GetProduct() const { return product; }
  const std::string& GetLearnAnswer() const { return learnAnswer; }
  bool GetLearnWrittenAnswer() const { return learnWrittenAnswer; }
  double GetPreviousPercent() const { return previousPercent; }
  int32_t GetCurrentSeriesSum() const { return currentSeriesSum; }

  // --- question pool (public) ---

  // --- answer evaluation (public) ---
  void CheckProgress();

 private:
  // --- profiles ---
  void Load();
  void CreateUsers(int32_t startIndex, int32_t count);
  User CreateNewUser(const std::string& nick);
  void ValidateRangeValuesAfterUpdate1030501();
  void ChangeTime();
  void OnForeground();
  static std::string UserName(int32_t profileNumber);

  // Private properties over the current profile.
  int32_t ProductRangeFrom() const;
  int32_t ProductRangeTo() const;

  // --- question pool (private) ---
  void FilterOperations(Mode mode);

  // --- answer evaluation (private) ---

  // --- legacy migration ---
  // Step 3 of the profile start-up: converts the saves of older versions when secondLegacySave or
  // loadLegacySave asks for it. Returns the migrating mark (true when a conversion was tried) and
  // appends the converted profiles, in order, to `migrated`.
  bool MigrateLegacySaves(std::vector<User>& migrated);

  // --- translation service ---
  LanguageCode CurrentLanguage() const;             // the service's current language
  void ApplyLanguage(LanguageCode language);        // sets the service's language
  void AddLanguageHandler();                        // adds LanguageChanged to the service's event
  void RemoveLanguageHandler();
  void LanguageChanged(LanguageCode newLanguage);   // stores the language in the profile and saves

  // --- banner catalogue ---
  void ReDownloadBanners();  // asks the banner catalogue to download again

  // Fields (declared order of the controller's state).
  User currentUserProfile;
  int32_t currentSeriesSum = 0;
  int32_t secondLegacySave = 0;
  int32_t loadLegacySave = 0;
  std::vector<int32_t> tempAnswers;
  int32_t numberOfAnswers = 4;
  int32_t numberOfTestQuestions = 10;
  int32_t numberOfLearnQuestions = 10;
  bool addsState = true;
  std::vector<::Answer> testAnswers;
  double previousPercent = 0;
  int32_t correctAnswers = 0;
  int32_t wrongAnswers = 0;
  std::vector<int32_t> availableAnswers;
  std::vector<Operations> availableOperations;
  std::vector<Operations> _questionPool;
  int32_t questionsCounter = 0;
  double timeLeft = 0;
  bool changeTime = false;
  Operations currentOperation;
  bool learnWrittenAnswer = false;
  std::unique_ptr<SaveManager<User>> save;
  std::string learnAnswer;
  int32_t firstFactor = 0;
  int32_t secondFactor = 0;
  int32_t product = 1000;
  // --- question pool fields (random, _generator) ---

  bool m_languageHandlerAdded = false;
};
