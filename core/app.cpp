// Life cycle, profiles, saving, countdown, adverts flag and accessors of App.
#include "core/app.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/platform/application.h"
#include "engine/platform/asset_root.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/settings.h"
#include "engine/platform/url_opener.h"
#include "engine/runtime/frame_requests.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"
#include "storage/file_io.h"
#include "storage/save_manager.h"
#include "core/user_format.h"

const EventArgs EventArgs::Empty{};

namespace {
constexpr int kTargetFrameRate = 60;

// A name read from a file, quoted for one log line: control characters shown as '?', at most 64 bytes.
std::string QuotedForLog(const std::optional<std::string>& name) {
  if (!name) return "(none)";
  std::string out = "\"";
  for (size_t i = 0; i < name->size() && i < 64; ++i) {
    const unsigned char c = static_cast<unsigned char>((*name)[i]);
    out += c < 0x20 || c == 0x7f ? '?' : static_cast<char>(c);
  }
  if (name->size() > 64) out += "...";
  return out + "\"";
}
}  // namespace

App::App() = default;

App::App(const App& other)
    : ComponentT(other),
      AppExit(other.AppExit),
      currentUserProfile(other.currentUserProfile),
      secondLegacySave(other.secondLegacySave),
      loadLegacySave(other.loadLegacySave),
      addsState(other.addsState),
      m_lesson(other.m_lesson),
      m_slotName(other.m_slotName),
      m_slotNameWarned(other.m_slotNameWarned) {}

App::~App() {
  if (m_pauseListener >= 0) engine::Application::RemovePauseListener(m_pauseListener);
  RemoveLanguageHandler();
  instance.Forget(this);
}

std::string App::UserName(int32_t profileNumber) {
  return profileNumber == 1 ? std::string("DefaultUser") : "User_" + std::to_string(profileNumber);
}

// --- life cycle ---

void App::Awake() {
  engine::Application::SetTargetFrameRate(kTargetFrameRate);
  addsState = true;
  instance.Set(this);
  m_lesson.changeTime = false;
  m_lesson.learnWrittenAnswer = false;
  m_lesson.availableOperations.clear();
  save = std::make_unique<SaveManager<User>>(engine::Application::persistentDataPath() + "/UsersSave");
  Load();
  ValidateRangeValuesAfterUpdate1030501();
  FilterAvailabeOperations();
}

void App::Start() {
  m_lesson.testAnswers.clear();
  m_lesson.availableAnswers.clear();
  AddLanguageHandler();
  if (m_pauseListener < 0) {
    engine::Ref<App> self(this);
    m_pauseListener = engine::Application::AddPauseListener([self](bool paused) {
      if (!paused && self) self->OnForeground();
    });
  }
}

void App::OnDestroy() {
  if (m_pauseListener >= 0) {
    engine::Application::RemovePauseListener(m_pauseListener);
    m_pauseListener = -1;
  }
  RemoveLanguageHandler();
  WaitForPendingSaves();
  instance.Forget(this);
}

void App::WaitForPendingSaves() {
  if (save) save->WaitForPendingWrites();
}

void App::Update() {
  if (m_lesson.changeTime) ChangeTime();
}

void App::OnForeground() {
  if (AppExit) {
    AppExit = false;
    ReDownloadBanners();
  }
}

// --- profiles ---

void App::Load() {
  secondLegacySave = engine::PlayerPrefs::GetInt("secondLegacySave", 1);
  loadLegacySave = engine::PlayerPrefs::GetInt("loadLegacySave", 1);

  std::vector<User> migrated;
  bool migrating = MigrateLegacySaves(migrated);

  secondLegacySave = 0;
  engine::PlayerPrefs::SetInt("secondLegacySave", 0);
  loadLegacySave = 0;
  engine::PlayerPrefs::SetInt("loadLegacySave", 0);

  // Profile files that exist are never written over here: the migration also runs when the
  // preferences were lost (deleted, damaged, cleared by a parent), and then the files hold the
  // child's progress. Only profiles without a file are written.
  std::vector<std::string> created;
  if (!migrating || migrated.empty()) {
    CreateMissingUsers(1, 5, created);
  } else {
    std::vector<std::string> existing;
    for (const User& user : migrated) {
      const std::string name = user.nick.value_or("");
      if (save->Exists(name)) existing.push_back(name);
    }
    for (const User& user : migrated) {
      const std::string name = user.nick.value_or("");
      if (std::find(existing.begin(), existing.end(), name) != existing.end()) {
        engine::Debug::LogWarning("Legacy profile " + name + " not converted: a profile of that name exists");
        continue;
      }
      save->SaveSync(name, user);
    }
    int32_t count = static_cast<int32_t>(migrated.size());
    if (count < 5) CreateMissingUsers(count + 1, 5, created);
  }

  // A damaged preference could name no file the store can write (empty, or holding a path); such a
  // profile could never be saved, so the first profile is used instead.
  std::string current = engine::PlayerPrefs::GetString("currentUserName", "DefaultUser");
  if (!storage::IsSafeFileName(current)) {
    engine::Debug::LogWarning("Stored current profile name \"" + current + "\" is no file name; using DefaultUser");
    current = "DefaultUser";
  }
  LoadCurrentUser(current, &created);
}

void App::LoadCurrentUser(const std::string& name, const std::vector<std::string>* created) {
  m_slotName = name;
  m_slotNameWarned = false;
  if (created && std::find(created->begin(), created->end(), name) != created->end()) {
    currentUserProfile = CreateNewUser(name);  // as the worker makes it for the file
    return;
  }
  bool result = false;
  User loaded = save ? save->Load(name, result) : User();
  if (result) {
    currentUserProfile = std::move(loaded);
    // A stored record may lack parts that the app relies on: it is saved under its own file's name,
    // and lessons write their progress into the matrices. A file copied or restored into the wrong
    // slot holds another profile's name (or one no file can have): saved under it, it would replace
    // the other child's progress or be refused, so the slot's name wins.
    if (!currentUserProfile.nick) currentUserProfile.nick = name;
    KeepSlotName();
    if (!currentUserProfile.multiplicationSeries)
      currentUserProfile.multiplicationSeries = IntMatrix(User::SERIES_SIZE, User::SERIES_SIZE);
    if (!currentUserProfile.divisionSeries)
      currentUserProfile.divisionSeries = IntMatrix(User::SERIES_SIZE, User::SERIES_SIZE);
  } else {
    // A file that is there but cannot be read is kept under another name before the new profile
    // takes its place, so that it can still be looked at (or sent to us).
    if (save && save->Exists(name)) save->MoveAside(name);
    currentUserProfile = CreateNewUser(name);
    if (save) save->SaveAsync(name, currentUserProfile);
  }
}

void App::CreateMissingUsers(int32_t first, int32_t last, std::vector<std::string>& created) {
  // Compressing five new profiles took a fifth of the first start's time on the main thread, and
  // making them (two zeroed 301 x 301 matrices each) and copying them for the writer as much again:
  // the store's worker makes and writes them while the menu comes up, and reads wait for those writes.
  const LanguageCode language = CurrentLanguage();
  for (int32_t i = first; i <= last; ++i) {
    const std::string name = UserName(i);
    if (save->Exists(name)) {
      engine::Debug::Log("Profile " + name + " exists; kept as it is");
    } else {
      created.push_back(name);
      save->SaveMadeAsync(name, [name, language] { return NewUser(name, language); });
    }
  }
}

User App::CreateNewUser(const std::string& nick) { return NewUser(nick, CurrentLanguage()); }

User App::NewUser(const std::string& nick, LanguageCode language) {
  User user;
  user.nick = nick;
  user.langCode = language;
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
  // Counted wide so that any index names a profile without overflowing.
  std::string name = userIndex == 0 ? std::string("DefaultUser") : "User_" + std::to_string(int64_t{userIndex} + 1);
  LoadCurrentUser(name);
  ValidateRangeValuesAfterUpdate1030501();
  FilterAvailabeOperations();
  CheckProgress();
  Save();
  ApplyLanguage(currentUserProfile.langCode);
  OnCurrentUserChanged.Invoke(this, EventArgs::Empty);
}

void App::KeepSlotName() {
  if (m_slotName.empty() || currentUserProfile.nick == m_slotName) return;
  if (!m_slotNameWarned) {
    m_slotNameWarned = true;
    engine::Debug::LogWarning("Profile file " + m_slotName + ".bin.gz holds the name " +
                              QuotedForLog(currentUserProfile.nick) + "; it is kept and saved as " + m_slotName);
  }
  currentUserProfile.nick = m_slotName;
}

void App::Save() {
  KeepSlotName();
  const std::string nick = currentUserProfile.nick.value_or("");
  engine::PlayerPrefs::SetString("currentUserName", nick);
  engine::PlayerPrefs::SetInt("loadLegacySave", loadLegacySave);
  engine::PlayerPrefs::SetInt("secondLegacySave", secondLegacySave);
  if (save) save->SaveAsync(nick, currentUserProfile);
}

void App::IncreaseSession() {
  if (currentUserProfile.mode != 0) ++currentUserProfile.multiplicationSession;
  else ++currentUserProfile.divisionSession;
}

void App::ResetUserProgress() {
  currentUserProfile.divisionSession = 1;
  currentUserProfile.multiplicationSession = 1;
  currentUserProfile.multiplicationSeries = IntMatrix(User::SERIES_SIZE, User::SERIES_SIZE);
  currentUserProfile.divisionSeries = IntMatrix(User::SERIES_SIZE, User::SERIES_SIZE);
  OnProgressReset.Invoke();
}

void App::FilterAvailabeOperations() {
  m_lesson.availableOperations.clear();
  m_lesson.currentSeriesSum = 0;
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

void App::RestartApp() {
  if (engine::Application::isEditor()) return;
  // The relaunch replaces the process: what was asked to be written must be on disk first (the frame
  // loop may also end first and destroy the scene, which waits as well).
  WaitForPendingSaves();
  OnRelaunch.Invoke();
  engine::PlayerPrefs::Save();
  engine::Application::RequestRelaunch();
}

void App::OpenPrivacyPolicy() { engine::UrlOpener::Open(PrivacyPolicyUrl()); }

std::string App::PrivacyPolicyUrl() {
  std::string configured = engine::Settings::Has("app.privacyPolicyUrl")
                               ? engine::Settings::GetString("app.privacyPolicyUrl")
                               : std::string();
  return configured.empty() ? engine::UrlOpener::FileUrl(engine::AssetRoot::Resolve("pages/privacy.html")) : configured;
}

void App::LanguageChanged(LanguageCode newLanguage) {
  currentUserProfile.langCode = newLanguage;
  Save();
}

// --- countdown ---

void App::ResetTimer() {
  m_lesson.timeLeft = currentUserProfile.timeForAnswer;
  m_lesson.changeTime = true;
}

void App::StopTimer() { m_lesson.changeTime = true; }

void App::SetChangeTime(bool value) { m_lesson.changeTime = value; }

void App::ChangeTime() {
  engine::FrameRequests::RequestNextFrame();  // the countdown runs by frame time, also when nothing redraws
  m_lesson.timeLeft -= static_cast<double>(engine::Time::deltaTime());
  TimeChanged.Invoke();
  // Also ends a countdown that cannot reach zero (a stored time that is not a number).
  if (!(m_lesson.timeLeft > 0)) {
    m_lesson.changeTime = false;
    TimeEnded.Invoke();
  }
}

// --- adverts flag ---

void App::SetAddsState(bool newState) {
  if (newState == addsState) return;
  addsState = newState;
  OnAddStateChanged.Invoke(newState);
}

// --- profile setters ---

void App::SetMode(Mode mode) {
  currentUserProfile.mode = static_cast<int32_t>(mode);
  FilterAvailabeOperations();
  OnModeChanged.Invoke(this, EventArgs::Empty);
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
void App::SetPreviousPercent(double value) { m_lesson.previousPercent = value; }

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
  return currentUserProfile.mode != 0 ? currentUserProfile.multiplicationSession : currentUserProfile.divisionSession;
}

int32_t App::ProductRangeFrom() const {
  return currentUserProfile.additionalRange ? currentUserProfile.productRangeFrom : 1;
}
int32_t App::ProductRangeTo() const {
  return currentUserProfile.additionalRange ? currentUserProfile.productRangeTo : MAX_RANGE;
}
