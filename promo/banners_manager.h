// BannersManager: the cross-promotion catalogue. It shows the banners the device already has, fetches
// the catalogue from the hosted JSON database after a network probe, keeps it in a cache file, downloads
// each app's pictures per language into the picture store, and publishes the banners to show
// (BannersToView, OnBannersToViewUpdated). Until the downloaded catalogue and all of its default
// pictures are on the device, the built-in banners of the scene are shown.
//
// Everything runs on the main thread as routines, except the database client's continuations, which
// write the run's catalogue, _clearBanners and then (last, with release ordering) a status that the
// start-up routine polls once per frame with acquire ordering.
//
// The routines name their wait conditions before awaiting them (`auto ready = [shared] {...};
// co_await engine::WaitUntil{ready};`), as engine::WaitUntil requires for conditions that capture by
// value: g++ 12 mishandles such temporaries inside a co_await expression.
#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/runtime/event.h"
#include "engine/runtime/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_instance.h"
#include "promo/banner_info.h"

namespace promo {
class BannerStore;
}

class BannersManager : public engine::ComponentT<BannersManager> {
 public:
  static constexpr const char* ROOT = "config/google";
  static constexpr const char* DEFAULT_LANG = "*";
  static constexpr const char* DOC_ID = "cacheId";
  static constexpr const char* BANNERS_ROOT = "banners";
  static constexpr const char* BANNERS_LIST = "list";
  static constexpr const char* BANNER_URL = "media_url";
  static constexpr const char* BANNER_ACTION_URL = "action_url";
  static constexpr const char* SHARE_ROOT = "share";
  static constexpr const char* SHARE_URL = "url";
  // How many apps' pictures are fetched at once.
  static constexpr int kParallelDownloads = 4;

  using CatalogueTest = std::function<bool(const std::shared_ptr<BannerInfo>&)>;
  using Picker = std::function<Banners(int32_t index, const std::string& lang)>;

  BannersManager() = default;
  BannersManager(const BannersManager& other);

  engine::Event<> OnBannersToViewUpdated;

  // The single manager of the scene (found there when not known yet); null when the scene has none.
  static BannersManager* Instance();

  // --- scene data ---
  // The menu's buttons; after a reload the new menu hands over its own. Buttons handed over after a
  // start-up run has ended are hidden at once by what it found (a run under way applies the rules
  // itself when it ends), so the new menu's buttons follow the same rules as the old ones.
  void SetMoreAppsButtons(std::vector<engine::Ref<engine::Object>> buttons);
  void SetShareButtons(std::vector<engine::Ref<engine::Object>> buttons);
  // Pages that open a more-apps pop-up of their own add their button to the list.
  void AddMoreAppsButton(engine::Ref<engine::Object> button) {
    _moreAppsBtns.push_back(button);
    ApplyButtonRules();
  }
  void SetDefaultAndroidBanners(std::vector<Banners> banners) { _defaultAndroidBanners = std::move(banners); }
  void SetDefaultIosBanners(std::vector<Banners> banners) { _defaultIosBanners = std::move(banners); }
  void SetDefaultShare(std::string share) { _defaultShare = std::move(share); }

  // --- the banners to show ---
  const std::vector<Banners>& BannersToView() const { return _bannersToView; }
  // Stores the list, then raises OnBannersToViewUpdated.
  void SetBannersToView(std::vector<Banners> banners);
  bool IsDownloadingBanners() const { return _downloadingBanners; }
  // The catalogue's share text, or the built-in one when the catalogue has none.
  std::string Share() const;

  // --- picture store and downloads ---
  engine::Routine DownloadLangBanner(int32_t index, std::string lang, std::function<void()> OnEnd);
  bool IsFileDownloaded(int32_t index, const std::string& lang) const;
  bool LangBannerExists(int32_t index, const std::string& lang) const;
  void ClearPreviousBanners();

  // --- which banners to show ---
  bool IsJsonLoaded(const std::shared_ptr<BannerInfo>& banners) const;
  bool AreBannersDownloaded(const std::shared_ptr<BannerInfo>& banners) const;
  Banners GetLangOrDefaultBanner(int32_t index, const std::string& lang) const;
  Banners GetLangOrLoader(int32_t index, const std::string& lang) const;
  std::vector<Banners> LoadBanners(const CatalogueTest& isFileReady, const CatalogueTest& areBannersReady,
                                   const Picker& getBanner) const;

  // --- start-up ---
  void ReDownload();
  void ReDownloadIfError();
  void SwitchOff();
  void CheckIfUseDefault(const CatalogueTest& jsonLoaded, const CatalogueTest& bannerDownloaded);
  // Reads the value at `root` from the database; onSuccess gets its JSON text (on the client's thread).
  void GetDBData(const std::string& root, std::function<void(const std::string& rawJson)> onSuccess,
                 std::function<void()> onErr);

  // Read-only views for the more-apps view, diagnostics and tests.
  ConnectionStatus bannersManagerStatus() const {
    return _shared->_bannersManagerStatus.load(std::memory_order_acquire);
  }
  ConnectionStatus bannersConfigStatus() const { return _shared->_bannersConfigStatus.load(std::memory_order_acquire); }
  ConnectionStatus databaseStatus() const { return _shared->_databaseStatus.load(std::memory_order_acquire); }
  ConnectionStatus networkStatus() const { return _shared->_networkStatus.load(std::memory_order_acquire); }
  BannersType bannersType() const { return _bannersType; }
  // True while a start-up run is under way (its statuses may already read READY while it downloads).
  bool isRunning() const { return m_runsInProgress > 0; }
  std::shared_ptr<const BannerInfo> banners() const { return _banners; }
  const std::vector<std::string>& bannersDownloading() const { return _bannersDownloading; }

  void VisitRefs(engine::RefVisitor& v) override {
    v(_moreAppsBtns);
    v(_share);
  }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // State that the database client's continuations write from their thread. It is shared with them,
  // so that a continuation finishing after the manager is gone writes into memory that still exists.
  struct Shared {
    std::atomic<ConnectionStatus> _bannersManagerStatus{ConnectionStatus::INITIALIZING};
    std::atomic<ConnectionStatus> _bannersConfigStatus{ConnectionStatus::INITIALIZING};
    std::atomic<ConnectionStatus> _databaseStatus{ConnectionStatus::INITIALIZING};
    std::atomic<ConnectionStatus> _networkStatus{ConnectionStatus::INITIALIZING};
    std::atomic<bool> _clearBanners{false};
    // "address\nreason" of every fetch failure logged so far.
    std::mutex failuresMutex;
    std::set<std::string> failuresLogged;
  };
  // Logs a failed catalogue or picture fetch as a warning, once per address and reason for the
  // manager's lifetime (a return to the foreground fetches again and would repeat it). Any thread.
  static void LogFetchFailure(Shared& shared, const std::string& what, const std::string& url, const std::string& reason);
  // Made anew by each start-up run: the catalogue being fetched.
  struct RunContext {
    std::shared_ptr<BannerInfo> catalogue;
  };

  // Cache file.
  std::shared_ptr<BannerInfo> LoadBanners(const std::string& json) const;
  void Load();
  void Save(const std::shared_ptr<BannerInfo>& banners);
  std::string GetAppsPath() const;

  engine::Routine DownloadAllBanersForLang(std::string lang, std::function<void()> OnEnd);
  // Fetches the pictures `langs` (in that order) of every app of the catalogue, a few apps at a time,
  // so that one slow server holds up only its own app's pictures.
  engine::Routine DownloadApps(std::vector<std::string> langs, std::function<void()> OnEnd);
  engine::Routine DownloadAppBanners(int32_t index, std::vector<std::string> langs, std::function<void()> OnEnd);

  void ShowWith(const Picker& picker);
  // Shows each app's picture in the current language where it is stored, else its default one.
  void ShowLangOrDefault();

  // Start-up: Init runs the steps below in this order.
  void SetStatuses(ConnectionStatus status);
  engine::Routine Init();
  // A condition for Init's waits: whether the status has left INITIALIZING.
  std::function<bool()> StatusSettled(std::atomic<ConnectionStatus> Shared::*status) const;
  bool StatusFailed(std::atomic<ConnectionStatus> Shared::*status) const;
  // Marks a run under way (statuses INITIALIZING) and makes its context.
  std::shared_ptr<RunContext> BeginRun();
  // Reads the cache file and shows what it holds until the catalogue has been fetched.
  void ShowCachedBanners();
  engine::Routine CheckIfNetworkAvailable();
  void ConnectDatabase();
  // Fetches the catalogue into the run's context and settles _bannersConfigStatus.
  void RequestCatalogue(const std::shared_ptr<RunContext>& run);
  // Whether a fetched catalogue makes the stored pictures stale: it has no cache id or another one
  // than the cached catalogue, or a default picture of the cached catalogue is missing. Any thread.
  static bool MustClearPictures(const BannerInfo& fetched, const BannerInfo* cached, const promo::BannerStore& store);
  // Takes the fetched catalogue as the current one, clearing stale pictures.
  void AdoptCatalogue(const RunContext& run);
  // After the downloads: shows the banners, listens for language changes, saves the cache file.
  void FinishRun();
  // Falls back on the built-in banners when the catalogue or its pictures are missing, then hides
  // the buttons that have nothing to show.
  void SettleButtons();
  void FailureEnding();
  bool AllSettled() const;
  bool AnyError() const;
  void ApplyButtonRules();
  void SwitchMoreApps(bool isOn);
  void SwitchShare(bool isOn);

  // Language (the translation service's static language-changed event).
  void OnLangChangedDownload(LanguageCode newLanguage);
  void OnLangChangedChangedBanners(LanguageCode newLanguage);
  LanguageCode CurrentLanguage() const;
  std::string CurrentLanguageKey() const;
  void AddChangedBannersHandler();
  void RemoveChangedBannersHandler();
  void AddDownloadHandler();
  void RemoveDownloadHandlers();

  static inline engine::SceneInstance<BannersManager> _instance;

  std::vector<engine::Ref<engine::Object>> _moreAppsBtns;
  std::vector<engine::Ref<engine::Object>> _share;
  std::vector<Banners> _defaultAndroidBanners;
  std::vector<Banners> _defaultIosBanners;  // the list of an iOS build; never read here
  std::string _defaultShare;
  std::shared_ptr<BannerInfo> _banners;
  BannersType _bannersType = BannersType::DOWNLOADED;
  std::shared_ptr<Shared> _shared = std::make_shared<Shared>();
  std::string _dataPath;
  bool _downloadingBanners = false;
  std::vector<Banners> _bannersToView;
  std::vector<std::string> _bannersDownloading;

  std::shared_ptr<RunContext> m_run;
  engine::Connection m_changedBanners;                 // OnLangChangedChangedBanners on the language event
  std::vector<engine::Connection> m_downloadHandlers;  // OnLangChangedDownload, added once per successful run
  int m_runsInProgress = 0;
};
