// Life cycle, profiles, saving, countdown, adverts flag and accessors of App.
#include "core/app.h"

#include <map>

#include "engine/runtime/log.h"
#include "storage/save_manager.h"
#include "storage/user_format.h"

App* App::instance = nullptr;

namespace {

// Stand-ins for the preference store and the data directory until the platform layer is linked in.
std::map<std::string, int>& IntPrefs() {
  static std::map<std::string, int> prefs;
  return prefs;
}
std::map<std::string, std::string>& StringPrefs() {
  static std::map<std::string, std::string> prefs;
  return prefs;
}
int PrefGetInt(const std::string& key, int def) {
  auto it = IntPrefs().find(key);
  return it == IntPrefs().end() ? def : it->second;
}
void PrefSetInt(const std::string& key, int value) { IntPrefs()[key] = value; }
std::string PrefGetString(const std::string& key, const std::string& def) {
  auto it = StringPrefs().find(key);
  return it == StringPrefs().end() ? def : it->second;
}
void PrefSetString(const std::string& key, const std::string& value) { StringPrefs()[key] = value; }
std::string PersistentDataPath() { return "."; }

}  // namespace

App::App() = default;

App::~App() {
  RemoveLanguageHandler();  // the language event is static and outlives this controller
  if (instance == this) instance = nullptr;
}

std::string App::UserName(int32_t profileNumber) {
  return profileNumber == 1 ? std::string("DefaultUser") : "User_" + std::to_string(profileNumber);
}

// --- life cycle ---

void App::Awake() {
  addsState = true;
  instance = this;
  changeTime = false;
  learnWrittenAnswer = false;
  availableOperations.clear();
  save = std::make_unique<SaveManager<User>>(PersistentDataPath() + "/UsersSave");
  Load();
  ValidateRangeValuesAfterUpdate1030501();
  FilterAvailabeOperations();
}

void App::Start() {
  testAnswers.clear();
  availableAnswers.clear();
  AddLanguageHandler();
}

void App::Update() {
  if (changeTime) ChangeTime();
}

void App::OnForeground() {
  if (AppExit) {
    AppExit = false;
    ReDownloadBanners();
  }
}

// --- profiles ---

void App::Load() {
  secondLegacySave = PrefGetInt("secondLegacySave", 1);
  loadLegacySave = PrefGetInt("loadLegacySave", 1);

  std::vector<User> migrated;
  bool migrating = MigrateLegacySaves(migrated);

  secondLegacySave = 0;
  PrefSetInt("secondLegacySave", 0);
  loadLegacySave = 0;
  PrefSetInt("loadLegacySave", 0);

  if (!migrating) {
    for (int32_t i = 1; i <= 5; ++i) {
      if (!save->Exists(UserName(i))) CreateUsers(i, 1);
    }
  } else if (migrated.empty()) {
    CreateUsers(1, 5);
  } else {
    for (const User& user : migrated) save->SaveSync(user.nick.value_or(""), user);
    int32_t count = static_cast<int32_t>(migrated.size());
    if (count != 5) CreateUsers(count + 1, 5 - count);
  }

  std::string name = PrefGetString("currentUserName", "DefaultUser");
  bool result = false;
  User loaded = save->Load(name, result);
  if (result) {
    currentUserProfile = std::move(loaded);
  } else {
    currentUserProfile = CreateNewUser(name);
    save->SaveAsync(name, currentUserProfile);
  }
}

void App::CreateUsers(int32_t startIndex, int32_t count) {
  for (int32_t i = startIndex; i < startIndex + count; ++i) {
    std::string name = UserName(i);
    save->SaveSync(name, CreateNewUser(name));
  }
}

User App::CreateNewUser(const std::string& nick) {
  User user;
  user.nick = nick;
  user.langCode = CurrentLanguage();
  user.testWrittenAnswer = false;
  user.additionalRange = false;
  user.showCubes = true;
  user.mode = static_cast<int32_t>(Mode::MULTIPLICATION);
  user.productRangeTo = MAX_RANGE;
  user.productRangeFrom = 1;
  user.factorAMinValue = 1;
  user.factorAMaxValue = 10;
  user.factorBMinValue = 1;
  user.factorBMaxValue = 10;
  user.divisionSession = 1;
  user.multiplicationSession = 1;
  user.learnWrittenAnswer = 50;
  user.timeForAnswer = 15;
  user.maxFactor = MAX_FACTOR_NUMBERS;
  user.multiplicationSeries = IntMatrix(User::SERIES_SIZE, User::SERIES_SIZE);
  user.divisionSeries = IntMatrix(User::SERIES_SIZE, User::SERIES_SIZE);
  user.numbersRangeFrom = 1;
  user.numbersRangeTo = 4;
  return user;
}

void App::ChangeCurrentUser(int32_t userIndex) {
  std::string name = userIndex == 0 ? std::string("DefaultUser") : UserName(userIndex + 1);
  bool result = false;
  User loaded = save->Load(name, result);
  if (result) {
    currentUserProfile = std::move(loaded);
  } else {
    currentUserProfile = CreateNewUser(name);
    save->SaveAsync(name, currentUserProfile);
  }
  ValidateRangeValuesAfterUpdate1030501();
  FilterAvailabeOperations();
  CheckProgress();
  Save();
  ApplyLanguage(currentUserProfile.langCode);
}

void App::Save() {
  const std::string nick = currentUserProfile.nick.value_or("");
  PrefSetString("currentUserName", nick);
  PrefSetInt("loadLegacySave", loadLegacySave);
  PrefSetInt("secondLegacySave", secondLegacySave);
  save->SaveAsync(nick, currentUserProfile);
}

void App::IncreaseSession() {
  if (currentUserProfile.mode != 0)
    ++currentUserProfile.multiplicationSession;
  else
    ++currentUserProfile.divisionSession;
}

void App::ResetUserProgress() {
  currentUserProfile.divisionSession = 1;
  currentUserProfile.multiplicationSession = 1;
  currentUserProfile.multiplicationSeries = IntMatrix(User::SERIES_SIZE, User::SERIES_SIZE);
  currentUserProfile.divisionSeries = IntMatrix(User::SERIES_SIZE, User::SERIES_SIZE);
}

void App::FilterAvailabeOperations() {
  availableOperations.clear();
  currentSeriesSum = 0;
  FilterOperations(GetMode());
}

void App::ValidateRangeValuesAfterUpdate1030501() {
  User& u = currentUserProfile;
  if (u.factorAMinValue == 0 && u.factorAMaxValue == 0 && u.factorBMinValue == 0 && u.factorBMaxValue == 0) {
    u.factorAMinValue = u.numbersRangeFrom;
    u.factorBMinValue = u.numbersRangeFrom;
    u.factorAMaxValue = u.numbersRangeTo;
    u.factorBMaxValue = u.numbersRangeTo;
  }
}

void App::RestartApp() {}

void App::OpenPrivacyPolicy() {}

void App::LanguageChanged(LanguageCode newLanguage) {
  currentUserProfile.langCode = newLanguage;
  Save();
}

// --- countdown ---

void App::ResetTimer() {
  timeLeft = currentUserProfile.timeForAnswer;
  changeTime = true;
}

void App::StopTimer() { changeTime = true; }

void App::SetChangeTime(bool value) { changeTime = value; }

void App::ChangeTime() {}

// --- adverts flag ---

void App::SetAddsState(bool newState) {
  if (newState == addsState) return;
  addsState = newState;
}

// --- profile setters ---

void App::SetMode(Mode mode) {
  currentUserProfile.mode = static_cast<int32_t>(mode);
  FilterAvailabeOperations();
}

void App::SetFactorARange(int32_t min, int32_t max) {
  currentUserProfile.factorAMinValue = min;
  currentUserProfile.factorAMaxValue = max;
}

void App::SetFactorBRange(int32_t min, int32_t max) {
  currentUserProfile.factorBMinValue = min;
  currentUserProfile.factorBMaxValue = max;
}

void App::SetProductRangeFrom(int32_t value) { currentUserProfile.productRangeFrom = value; }
void App::SetProductRangeTo(int32_t value) { currentUserProfile.productRangeTo = value; }
void App::SetAdditionalRange(bool value) { currentUserProfile.additionalRange = value; }
void App::SetShowCubes(bool value) { currentUserProfile.showCubes = value; }
void App::SetWrittenLearnPercent(int32_t value) { currentUserProfile.learnWrittenAnswer = value; }
void App::SetTestWrittenAnswers(bool value) { currentUserProfile.testWrittenAnswer = value; }
void App::SetTime(double time) { currentUserProfile.timeForAnswer = time; }
void App::SetPreviousPercent(double value) { previousPercent = value; }

// --- profile getters ---

Mode App::GetMode() const { return currentUserProfile.mode != 0 ? Mode::MULTIPLICATION : Mode::DIVISION; }
bool App::GetShowCubes() const { return currentUserProfile.showCubes; }
double App::GetTimeForAnswer() const { return currentUserProfile.timeForAnswer; }
bool App::GetTestWriteAnswer() const { return currentUserProfile.testWrittenAnswer; }
bool App::GetAdditionalRange() const { return currentUserProfile.additionalRange; }
int32_t App::GetLearnWrittenPercent() const { return currentUserProfile.learnWrittenAnswer; }

int32_t App::GetProductFrom(bool getAdditionalRange) const {
  return !getAdditionalRange || currentUserProfile.additionalRange ? currentUserProfile.productRangeFrom : 1;
}

int32_t App::GetProductTo(bool getAdditionalRange) const {
  return !getAdditionalRange || currentUserProfile.additionalRange ? currentUserProfile.productRangeTo : MAX_RANGE;
}

int32_t App::GetSession() const {
  return currentUserProfile.mode != 0 ? currentUserProfile.multiplicationSession
                                      : currentUserProfile.divisionSession;
}

int32_t App::ProductRangeFrom() const { return currentUserProfile.additionalRange ? currentUserProfile.productRangeFrom : 1; }
int32_t App::ProductRangeTo() const {
  return currentUserProfile.additionalRange ? currentUserProfile.productRangeTo : MAX_RANGE;
}
