// BannersManager's control flow: the start-up routine with its four statuses, the network probe, the
// catalogue read and check, the language handlers and the hiding of the buttons.
#include <exception>

#include "engine/net/json_database.h"
#include "engine/net/web_request.h"
#include "engine/platform/application.h"
#include "engine/platform/settings.h"
#include "engine/runtime/log.h"
#include "promo/banner_catalog.h"
#include "promo/banner_store.h"
#include "promo/banners_manager.h"

namespace {

// A release store on a status publishes everything written before it to the thread that reads the
// status with acquire. RequestCatalogue relies on this: its check fills run->catalogue on the
// client's thread, then stores READY, and Init touches the catalogue after it has seen that READY.
constexpr auto kRelease = std::memory_order_release;
constexpr auto kAcquire = std::memory_order_acquire;

bool Settled(ConnectionStatus s) { return s != ConnectionStatus::INITIALIZING; }

std::string Setting(const char* path) {
  return engine::Settings::Has(path) ? engine::Settings::GetString(path) : std::string();
}

// "https://host:port/" of an http or https address, or "" for anything else.
std::string ServerRoot(const std::string& url) {
  // With a five-letter scheme the separator is found at 5 and the host begins at 8. The first '/',
  // '?' or '#' from there ends the host, and equality with that start means an empty host. When
  // none is found, end is npos and substr keeps the whole text. The comparison is case-sensitive,
  // so an upper-case scheme yields "".
  size_t scheme = url.find("://");
  if (scheme == std::string::npos) return {};
  const std::string name = url.substr(0, scheme);
  if (name != "http" && name != "https") return {};
  size_t end = url.find_first_of("/?#", scheme + 3);
  if (end == scheme + 3) return {};
  return url.substr(0, end) + "/";
}

}  // namespace

// _dataPath has to be set before Init starts, since RequestCatalogue builds its picture store from
// it. The handler added last redraws on a language change while the run is still waiting;
// AdoptCatalogue removes it again.
void BannersManager::Awake() {
  _bannersDownloading.clear();
  _dataPath = engine::Application::persistentDataPath();
  StartCoroutine(Init());
  AddChangedBannersHandler();
}

void BannersManager::OnDestroy() {
  RemoveChangedBannersHandler();
  RemoveDownloadHandlers();
  _instance.Forget(this);
}

void BannersManager::SetStatuses(ConnectionStatus status) {
  _shared->_bannersManagerStatus.store(status, kRelease);
  _shared->_bannersConfigStatus.store(status, kRelease);
  _shared->_databaseStatus.store(status, kRelease);
  _shared->_networkStatus.store(status, kRelease);
}

// BeginRun sets the manager status to INITIALIZING and it stays so until AdoptCatalogue or
// SetStatuses, so this is false during all the waits of a run, even when the other three have
// settled.
bool BannersManager::AllSettled() const {
  return Settled(bannersManagerStatus()) && Settled(bannersConfigStatus()) && Settled(databaseStatus()) &&
         Settled(networkStatus());
}

bool BannersManager::AnyError() const {
  for (ConnectionStatus s : {bannersManagerStatus(), bannersConfigStatus(), databaseStatus(), networkStatus()})
    if (s == ConnectionStatus::ERROR) return true;
  return false;
}

// The statuses already read READY while a successful run downloads its pictures; a second run started
// then would reload the old cache file under the first one, so a run under way also counts.
void BannersManager::ReDownload() {
  if (AllSettled() && !isRunning()) StartCoroutine(Init());
}

void BannersManager::ReDownloadIfError() {
  if (AllSettled() && AnyError() && !isRunning()) StartCoroutine(Init());
}

// Setting all four to ERROR matters: after a network failure the database status is still
// INITIALIZING, and left like that AllSettled would stay false and ReDownloadIfError could not
// start another run.
void BannersManager::FailureEnding() {
  SettleButtons();
  SetStatuses(ConnectionStatus::ERROR);
}

void BannersManager::SettleButtons() {
  CheckIfUseDefault([this](const auto& b) { return IsJsonLoaded(b); },
                    [this](const auto& b) { return AreBannersDownloaded(b); });
  SwitchOff();
}

// The start-up run: each step starts something that settles a status, and the run waits for that
// status before the next step; an error ends the run on the banners it has.
engine::Routine BannersManager::Init() {
  // The destructor lowers the run count on every way out of the coroutine, early co_return
  // included. It goes through a Ref because the coroutine's frame may be destroyed after the
  // manager has gone.
  struct Running {
    engine::Ref<BannersManager> self;
    ~Running() {
      if (self) --self->m_runsInProgress;
    }
  } running{engine::Ref<BannersManager>(this)};
  ++m_runsInProgress;
  std::shared_ptr<RunContext> run = BeginRun();
  ShowCachedBanners();

  StartCoroutine(CheckIfNetworkAvailable());
  {
    auto ready = StatusSettled(&Shared::_networkStatus);
    co_await engine::WaitUntil{ready};
  }
  if (StatusFailed(&Shared::_networkStatus)) {
    engine::Debug::Log("Brak sieci");
    FailureEnding();
    co_return;
  }

  ConnectDatabase();
  {
    auto ready = StatusSettled(&Shared::_databaseStatus);
    co_await engine::WaitUntil{ready};
  }
  if (StatusFailed(&Shared::_databaseStatus)) {
    FailureEnding();
    co_return;
  }

  RequestCatalogue(run);
  {
    auto ready = StatusSettled(&Shared::_bannersConfigStatus);
    co_await engine::WaitUntil{ready};
  }
  if (StatusFailed(&Shared::_bannersConfigStatus)) {
    SetStatuses(ConnectionStatus::ERROR);
    SettleButtons();
    co_return;
  }

  AdoptCatalogue(*run);
  // Each app's current-language picture first, then its default one; a few apps at a time.
  {
    // The flag is shared by the completion callback and the waiting predicate, so it lives as long
    // as either of them does.
    auto finished = std::make_shared<bool>(false);
    StartCoroutine(DownloadApps({CurrentLanguageKey(), DEFAULT_LANG}, [finished] { *finished = true; }));
    auto ready = [finished] { return *finished; };
    co_await engine::WaitUntil{ready};
  }
  FinishRun();
}

// The predicate holds its own reference to the shared statuses and not the manager, so it can be
// evaluated without touching this.
std::function<bool()> BannersManager::StatusSettled(std::atomic<ConnectionStatus> Shared::*status) const {
  return [shared = _shared, status] { return Settled(((*shared).*status).load(kAcquire)); };
}

bool BannersManager::StatusFailed(std::atomic<ConnectionStatus> Shared::*status) const {
  return ((*_shared).*status).load(kAcquire) == ConnectionStatus::ERROR;
}

// Each run gets its own context, which the catalogue check captures, so a late answer to an
// earlier run cannot overwrite this run's catalogue. _bannersConfigStatus is left alone here;
// RequestCatalogue resets it just before asking.
std::shared_ptr<BannersManager::RunContext> BannersManager::BeginRun() {
  auto run = std::make_shared<RunContext>();
  m_run = run;
  _shared->_databaseStatus.store(ConnectionStatus::INITIALIZING, kRelease);
  _shared->_networkStatus.store(ConnectionStatus::INITIALIZING, kRelease);
  _shared->_clearBanners.store(false, kRelease);
  _bannersType = BannersType::DOWNLOADED;
  _shared->_bannersManagerStatus.store(ConnectionStatus::INITIALIZING, kRelease);
  return run;
}

void BannersManager::ShowCachedBanners() {
  Load();
  ShowLangOrDefault();
}

// Every outcome, an exception included, must settle _databaseStatus, because Init waits on it
// without a time limit. The callback captures the shared statuses instead of this, so it may
// arrive after the manager is destroyed.
void BannersManager::ConnectDatabase() {
  std::shared_ptr<Shared> shared = _shared;
  try {
    engine::JsonDatabase& db = engine::JsonDatabase::DefaultInstance();
    db.SetUrl(Setting("promo.databaseUrl"));
    db.InitializeAsync([shared](bool available) {
      shared->_databaseStatus.store(available ? ConnectionStatus::READY : ConnectionStatus::ERROR, kRelease);
    });
  } catch (const std::exception& e) {
    shared->_databaseStatus.store(ConnectionStatus::ERROR, kRelease);
    engine::Debug::LogWarning(std::string("Błąd inicjalizacji ") + engine::JsonDatabase::kProductName + ": " + e.what());
  }
}

void BannersManager::RequestCatalogue(const std::shared_ptr<RunContext>& run) {
  std::shared_ptr<Shared> shared = _shared;
  shared->_bannersConfigStatus.store(ConnectionStatus::INITIALIZING, kRelease);
  run->catalogue = std::make_shared<BannerInfo>();
  // The check runs on the client's thread: it reads only what it captured here and the picture files.
  std::shared_ptr<const BannerInfo> cached = _banners;
  promo::BannerStore store(_dataPath);
  auto check = [shared, run, cached, store](const std::string& rawJson) {
    try {
      run->catalogue = promo::ParseBannerInfo(rawJson);
      // The clear flag and the catalogue are both written before READY, as AdoptCatalogue reads
      // them once READY has been seen. If parsing throws, the flag keeps the false from BeginRun.
      shared->_clearBanners.store(MustClearPictures(*run->catalogue, cached.get(), store), kRelease);
      shared->_bannersConfigStatus.store(ConnectionStatus::READY, kRelease);
    } catch (const std::exception& e) {
      engine::Debug::Log(std::string("Error parsing banners data: ") + e.what());
      shared->_bannersConfigStatus.store(ConnectionStatus::ERROR, kRelease);
    }
  };
  auto fail = [shared] { shared->_bannersConfigStatus.store(ConnectionStatus::ERROR, kRelease); };
  GetDBData(ROOT, check, fail);
}

// Stored pictures are kept when both catalogues carry the same non-empty cacheId and each cached
// entry has its default-language picture. With three cached entries, files 0, 1 and 2 are looked
// up; if 1 is missing the result is true despite equal ids. Pictures in other languages are not
// checked.
bool BannersManager::MustClearPictures(const BannerInfo& fetched, const BannerInfo* cached,
                                       const promo::BannerStore& store) {
  if (fetched.cacheId.empty() || !cached || fetched.cacheId != cached->cacheId) return true;
  for (size_t i = 0; i < cached->list.size(); ++i)
    if (!store.IsFileDownloaded(int32_t(i), DEFAULT_LANG)) return true;
  return false;
}

// From here until FinishRun a language change redraws nothing, as the first handler is removed and
// the download handler is not yet added.
void BannersManager::AdoptCatalogue(const RunContext& run) {
  _shared->_bannersManagerStatus.store(ConnectionStatus::READY, kRelease);
  RemoveChangedBannersHandler();
  _banners = run.catalogue;
  if (_shared->_clearBanners.load(kAcquire)) {
    engine::Debug::Log("download");
    ClearPreviousBanners();
    _shared->_clearBanners.store(false, kRelease);
  }
}

// _bannersType goes back to DOWNLOADED before SettleButtons, because CheckIfUseDefault can only
// move it to DEFAULT. The last call uses the language as it is now, so a switch made during the
// download still gets its pictures; its AllSettled guard passes because all four statuses are
// READY.
void BannersManager::FinishRun() {
  ShowLangOrDefault();
  AddDownloadHandler();
  _bannersType = BannersType::DOWNLOADED;
  SettleButtons();
  Save(_banners);
  OnLangChangedDownload(CurrentLanguage());
}

engine::Routine BannersManager::CheckIfNetworkAvailable() {
  std::shared_ptr<Shared> shared = _shared;
  // The probe address when one is set; else the catalogue's own server, where any answer means it can
  // be reached; with neither, the app stays offline on its built-in banners and asks nobody.
  std::string probe = Setting("promo.probeUrl");
  const bool catalogueHost = probe.empty();
  if (catalogueHost) probe = ServerRoot(Setting("promo.databaseUrl"));
  if (probe.empty()) {
    shared->_networkStatus.store(ConnectionStatus::ERROR, kRelease);
    co_return;
  }
  auto request = engine::WebRequest::Get(probe);
  {
    auto ready = [request] { return request->isDone(); };
    co_await engine::WaitUntil{ready};
  }
  // An HTTP error counts as failure for a configured probe address only. A 404 from the
  // catalogue's own server gives READY, while a 404 from the probe gives ERROR; a network error
  // fails both.
  bool failed = request->isNetworkError() || (!catalogueHost && request->isHttpError());
  shared->_networkStatus.store(failed ? ConnectionStatus::ERROR : ConnectionStatus::READY, kRelease);
}

void BannersManager::GetDBData(const std::string& root, std::function<void(const std::string&)> onSuccess,
                               std::function<void()> onErr) {
  try {
    // The continuation may run after the manager is gone: it logs through the shared state only.
    const std::string url = engine::JsonDatabase::DefaultInstance().url() + "/" + root + ".json";
    std::shared_ptr<Shared> shared = _shared;
    engine::JsonDatabase::DefaultInstance().GetValueAsync(
        root, [onSuccess, onErr, url, shared](const engine::JsonDatabase::Result& result) {
          if (!result.ok) {
            LogFetchFailure(*shared, "Banner catalogue", url, result.error);
            if (onErr) onErr();
          } else if (onSuccess) {
            onSuccess(result.rawJson);
          }
        });
  } catch (const std::exception& e) {
    engine::Debug::Log(std::string("Error while downloading db data: ") + e.what());
    // A throw before the request is under way must also reach onErr, or the catalogue status would
    // stay INITIALIZING and Init would wait forever.
    if (onErr) onErr();
  }
}

// --- language ---

void BannersManager::OnLangChangedChangedBanners(LanguageCode) {
  engine::Debug::Log("zmiana default");
  ShowLangOrDefault();
}

// Items lacking the new language's picture can show a loader while it downloads. The flag is
// cleared before the final redraw, so that redraw runs with no download marked.
void BannersManager::OnLangChangedDownload(LanguageCode newLanguage) {
  if (!AllSettled()) return;
  _downloadingBanners = true;
  ShowWith([this](int32_t i, const std::string& lang) { return GetLangOrLoader(i, lang); });
  StartCoroutine(DownloadAllBanersForLang(LanguageKey(newLanguage), [this] {
    _downloadingBanners = false;
    ShowLangOrDefault();
  }));
}

// --- buttons ---

void BannersManager::CheckIfUseDefault(const CatalogueTest& jsonLoaded, const CatalogueTest& bannerDownloaded) {
  if (!jsonLoaded(_banners) || (_bannersType != BannersType::DEFAULT && !bannerDownloaded(_banners)))
    _bannersType = BannersType::DEFAULT;
}

// Buttons are only ever hidden here, never shown again. For example, DEFAULT with built-in app
// banners but an empty _defaultShare hides the share buttons and leaves the others as they are.
void BannersManager::SwitchOff() {
  if (_bannersType == BannersType::DEFAULT) {
    if (_defaultAndroidBanners.empty()) SwitchMoreApps(false);
    if (_defaultShare.empty()) SwitchShare(false);
  } else if (!_banners) {
    SwitchMoreApps(false);
    SwitchShare(false);
  } else {
    if (_banners->list.empty()) SwitchMoreApps(false);
    if (!_banners->share || _banners->share->empty()) SwitchShare(false);
  }
}

void BannersManager::SetMoreAppsButtons(std::vector<engine::Ref<engine::Object>> buttons) {
  _moreAppsBtns = std::move(buttons);
  ApplyButtonRules();
}

void BannersManager::SetShareButtons(std::vector<engine::Ref<engine::Object>> buttons) {
  _share = std::move(buttons);
  ApplyButtonRules();
}

// Buttons handed over during a run are left alone, since the run's own SettleButtons covers them
// when it ends; later ones get the rules at once.
void BannersManager::ApplyButtonRules() {
  if (!isRunning() && AllSettled()) SwitchOff();
}

void BannersManager::SwitchMoreApps(bool isOn) {
  for (auto& button : _moreAppsBtns)
    if (button) button->SetActive(isOn);
}

void BannersManager::SwitchShare(bool isOn) {
  for (auto& button : _share)
    if (button) button->SetActive(isOn);
}
