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
#include <utility>
#include <vector>

#include "core/answer.h"
#include "core/int_matrix.h"
#include "core/lesson_state.h"
#include "localisation/language_code.h"
#include "core/legacy_user.h"
#include "core/mode.h"
#include "core/operation_pool_generator.h"
#include "core/operations.h"
#include "core/seeded_random.h"
#include "core/user.h"
#include "engine/runtime/event.h"
#include "engine/runtime/connection.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_instance.h"

template <class T>
class SaveManager;

// Arguments of the controller's sender-and-arguments events; they carry nothing.
struct EventArgs {
  static const EventArgs Empty;
};

class App : public engine::ComponentT<App> {
 public:
  // Handler shapes of the adverts flag and countdown events.
  using AdStateHandler = void(bool adState);
  using TimeChangedHandler = void();

  // Limits of products and factors.
  static constexpr int32_t MAX_RANGE = 90000;
  static constexpr int32_t MIN_RANGE = 0;
  static constexpr int32_t LEGACY_MAX_FACTOR_NUMBERS = 10;
  static constexpr int32_t MAX_FACTOR_NUMBERS = 300;
  static constexpr int32_t MAX_SERIES = 5;

  // Arguments of GetFactorValue.
  enum class FactorType : int32_t { A = 0, B = 1 };
  enum class RangeValueType : int32_t { Min = 0, Max = 1 };

  // The single controller; registered when the component is created, forgotten when it is destroyed
  // (engine::SceneInstance: reads like an App*).
  static inline engine::SceneInstance<App> instance;

  // Fired after the mode changed, and after the current profile changed (sender: this App).
  engine::Event<App*, const EventArgs&> OnModeChanged;
  engine::Event<App*, const EventArgs&> OnCurrentUserChanged;
  // Fired when the adverts-active flag changes, with the new state.
  engine::Event<bool> OnAddStateChanged;
  // Fired every frame while the countdown runs, and once when it reaches zero.
  engine::Event<> TimeChanged;
  engine::Event<> TimeEnded;
  // Fired by ResetUserProgress after the current profile's progress was cleared, and by RestartApp
  // before the process is replaced (so that stores above the core can finish their queued writes).
  engine::Event<> OnProgressReset;
  engine::Event<> OnRelaunch;

  App();
  // A copy takes the state but not the store or the handlers; its own creation step opens a store.
  App(const App& other);
  ~App() override;
  App& operator=(const App&) = delete;

  // --- profiles ---
  void ChangeCurrentUser(int32_t userIndex);
  void Save();
  void IncreaseSession();
  void ResetUserProgress();
  void FilterAvailabeOperations();
  // Relaunches the app (after the queued profile writes and the preferences are on disk). Nothing
  // happens in the editor. A failure is logged.
  void RestartApp();
  // Opens the privacy policy in the system's browser: the address of the setting
  // "app.privacyPolicyUrl", or the page shipped with the app when the setting is empty.
  void OpenPrivacyPolicy();
  static std::string PrivacyPolicyUrl();
  // Blocks until the queued profile writes have finished (shutdown, relaunch, tests).
  void WaitForPendingSaves();

  // Set by the main menu when it sends the app to the background; consumed on return.
  bool AppExit = false;

  // --- countdown ---
  void ResetTimer();
  void StopTimer();
  void SetChangeTime(bool changeTime);
  double GetTimeLeft() const { return m_lesson.timeLeft; }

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
  int32_t GetQuestionsCounter() const { return m_lesson.questionsCounter; }
  int32_t GetCorrectAnswers() const { return m_lesson.correctAnswers; }
  int32_t GetLearnWrongAnswers() const { return m_lesson.wrongAnswers; }
  int32_t GetTestWrongAnswers() const { return m_lesson.numberOfTestQuestions - m_lesson.correctAnswers; }
  int32_t GetNumberOfTestAnswers() const { return m_lesson.numberOfAnswers; }
  int32_t GetNumberOfQuestions() const { return m_lesson.numberOfTestQuestions; }
  int32_t GetNumberOfLearnQuestions() const { return m_lesson.numberOfLearnQuestions; }
  std::vector<int32_t>& GetAvailableAnswers() { return m_lesson.availableAnswers; }
  std::vector<Operations>& GetAvailableOperations() { return m_lesson.availableOperations; }
  std::vector<::Answer>& GetAnswersList() { return m_lesson.testAnswers; }
  Operations GetCurrentOPeration() const { return m_lesson.currentOperation; }
  int32_t GetFirstFactor() const { return m_lesson.firstFactor; }
  int32_t GetSecondFactor() const { return m_lesson.secondFactor; }
  int32_t GetProduct() const { return m_lesson.product; }
  const std::string& GetLearnAnswer() const { return m_lesson.learnAnswer; }
  bool GetLearnWrittenAnswer() const { return m_lesson.learnWrittenAnswer; }
  double GetPreviousPercent() const { return m_lesson.previousPercent; }
  int32_t GetCurrentSeriesSum() const { return m_lesson.currentSeriesSum; }

  // --- question pool (public) ---
  // When the settings allow no question at all, or every allowed question has a series level outside
  // 0 to 5, the pool stays empty: StartLearn/StartTest return false and log "No questions to ask", and
  // CreateQuestion returns false and keeps the previous question. When the allowed products leave fewer
  // wrong answers than asked for, CreateAnswers offers only those that exist (availableAnswers is then
  // shorter than numberOfAnswers), returns false and logs "Not enough answers to offer"; a screen shows
  // one button per offered answer.

  // True when the ranges can give at least one product: both factor ranges and the product range are
  // in order, the smallest product is at most productTo and the largest at least productFrom.
  static bool CheckIfRangeIsValid(int32_t productFrom, int32_t productTo, int32_t factorAMinValue,
                                  int32_t factorAMaxValue, int32_t factorBMinValue, int32_t factorBMaxValue);
  // A bound of the current profile's factor ranges. A factorType outside the enumeration is an
  // argument-out-of-range failure: it is logged as an error (parameter, value and message) and 0 is
  // returned.
  int32_t GetFactorValue(FactorType factorType, RangeValueType rangeValueType) const;
  // Start a lesson or a test (they do the same): a new pool of questions, empty answer list, counters 0.
  // Return false when the pool is empty.
  bool StartLearn();
  bool StartTest();
  // A new generator for the offered answers, seeded from the clock; tests pass a seed.
  void CreateRandom();
  void CreateRandom(uint32_t seed);
  // Takes the next question of the pool; false (nothing changes) when the pool is empty.
  bool CreateQuestion(bool isLearning);
  // Makes the offered answers of the current question: the right one and numberOfAnswers - 1 wrong ones
  // near it, shuffled. False when fewer wrong answers exist than asked for.
  bool CreateAnswers(int32_t numberOfAnswers);

  // --- answer evaluation (public) ---
  // The four ways of answering. An index outside availableAnswers is refused: false, nothing changes.
  bool CheckAnswer(int32_t index, bool assignPoints, bool increaseOperation);
  void CheckTestAnswer(int32_t answerIndex);
  bool CheckLearnWrittenAnswer(int32_t answer);  // -1: nothing typed
  void CheckTestWrittenAnswer(int32_t answer);   // -1: nothing typed or the time ran out
  // The current mode's series matrix of the profile (shared). A mode other than 0 and 1, or a profile
  // without that matrix, gives an empty 0 by 0 matrix.
  IntMatrix& GetCurrentSeriesType();
  // The mean level of the available questions as a percentage of level 5, rounded to whole percent
  // with ties to even and carried as a double (10 questions with level sum 29 give 57.99999999999999).
  double GetProgress() const;
  // Lessons ask for written answers once the progress reaches the profile's percentage.
  void CheckProgress();
  // percent / 10, remainder dropped.
  int32_t GetProgressStars(int32_t percent) const;
  // Full and half stars of a finished test. Fewer than 5 judged answers give 0 and 0.
  void GetStarsQuantity(float& fullStars, float& halfStars) const;

 protected:
  // --- life cycle ---
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // --- profiles ---
  void Load();
  // Makes the stored profile `name` current, or a new profile of that name (written) when it cannot
  // be read; an unreadable file is first moved aside by the store.
  // `created`: names of the profiles queued for writing as new just now, made here alike instead of
  // read back.
  // The profile is always saved under `name`, whatever name the record holds (see KeepSlotName).
  void LoadCurrentUser(const std::string& name, const std::vector<std::string>* created = nullptr);
  // Gives the current profile the name of the file it was loaded from when it holds another one
  // (another profile's, none the store could write, or one changed since), warning once per load.
  void KeepSlotName();
  // Creates the profiles numbered first to last that have no file, writing them on the store's worker;
  // existing files are left alone. The new profiles' names are added to `created`.
  void CreateMissingUsers(int32_t first, int32_t last, std::vector<std::string>& created);
  // A new profile in the current language; NewUser makes it in `language` on any thread.
  User CreateNewUser(const std::string& nick);
  static User NewUser(const std::string& nick, LanguageCode language);
  void ValidateRangeValuesAfterUpdate1030501();
  void ChangeTime();
  void OnForeground();
  static std::string UserName(int32_t profileNumber);

  // Private properties over the current profile.
  int32_t ProductRangeFrom() const;
  int32_t ProductRangeTo() const;

  // --- question pool (private) ---
  void FilterOperations(Mode mode);
  bool ProductInRange(int32_t firstFactor, int32_t secondFactor) const;
  bool StartPool();
  void ResultAnswers(int32_t numberOfAnswers);
  void Answer(const std::vector<int32_t>& range, int32_t numberOfAnswers, int32_t correctAnswer);
  static void Shuffle(std::vector<int32_t>& array, SeededRandom& rnd, int32_t length);
  template <class T>
  static void Swap(std::vector<T>& array, int32_t i, int32_t j) {
    std::swap(array[static_cast<std::size_t>(i)], array[static_cast<std::size_t>(j)]);
  }

  // --- answer evaluation (private) ---
  void CreateAnswerEntry(bool wasCorrect, int32_t index);
  bool IsRight(int64_t answer) const;
  std::string AnswerText(const std::string& given) const;
  void RaiseCurrentCell();
  void LowerCurrentCell();
  IntMatrix m_noSeries;  // what GetCurrentSeriesType returns when there is no current matrix

  // --- legacy migration ---
  // Step 3 of the profile start-up: converts the saves of older versions when secondLegacySave or
  // loadLegacySave asks for it. Returns the migrating mark (true when a conversion was tried) and
  // appends the converted profiles, in order, to `migrated`.
  bool MigrateLegacySaves(std::vector<User>& migrated);
  // The second format: the records of "/zapis.txt"; `loadResult` is true only when the file was read
  // and held at least one record. Sets secondLegacySave to 0 (and, with records, merges the first
  // format into the first one when loadLegacySave asks for it).
  std::vector<LegacyUser> LoadSecondLegacy(bool& loadResult);
  // The first format: one record, named "DefaultUser", from the preference entries.
  LegacyUser LoadFirstLegacy();
  // One profile per legacy record, in order.
  std::vector<User> RewriteLegacyUsersToUsers(const std::vector<LegacyUser>& legacyUsers);
  // The preference string `key` read as a boolean word; true when it is none.
  bool GetBool(const std::string& key, const std::string& defaultValue);
  bool AreUserSettingsInvalid(const LegacyUser& user);
  void ResetUserSettings(LegacyUser& user);
  friend struct AppLegacyAccess;  // the migration tests reach these private steps through it

  // --- translation service ---
  LanguageCode CurrentLanguage() const;       // the service's current language
  void ApplyLanguage(LanguageCode language);  // sets the service's language
  void AddLanguageHandler();                  // adds LanguageChanged to the service's event
  void RemoveLanguageHandler();
  void LanguageChanged(LanguageCode newLanguage);  // stores the language in the profile and saves

  // --- banner catalogue ---
  void ReDownloadBanners();  // asks the banner catalogue to download again

  // Fields (declared order of the controller's state); the lesson and test state is one member, copied
  // whole with the component.
  User currentUserProfile;
  int32_t secondLegacySave = 0;
  int32_t loadLegacySave = 0;
  bool addsState = true;
  LessonState m_lesson;
  std::unique_ptr<SaveManager<User>> save;
  // The file the current profile was loaded from (or created as); every save goes there. Empty
  // until a profile was loaded through the store: then the record's own name is used.
  std::string m_slotName;
  bool m_slotNameWarned = false;

  engine::Connection m_languageChanged;  // LanguageChanged on the translation service's event
  int m_pauseListener = -1;
};
