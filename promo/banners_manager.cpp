// BannersManager: the catalogue's records, the cache file, the picture store with its downloads and the
// choice of the banners to show. The start-up and the language handlers are in banners_manager_startup.cpp.
#include "promo/banners_manager.h"

#include <algorithm>
#include <atomic>
#include <filesystem>

#include "engine/net/web_request.h"
#include "engine/platform/application.h"
#include "engine/platform/atomic_file.h"
#include "engine/runtime/log.h"
#include "engine/scene/scene.h"
#include "promo/banner_catalog.h"
#include "promo/banner_store.h"

// Only the scene data is copied. The catalogue, the run state and the download list start fresh,
// and the copy makes its own Shared block, so its statuses stay apart from those of the original.
BannersManager::BannersManager(const BannersManager& other)
    : engine::ComponentT<BannersManager>(other),
      _moreAppsBtns(other._moreAppsBtns),
      _share(other._share),
      _defaultAndroidBanners(other._defaultAndroidBanners),
      _defaultIosBanners(other._defaultIosBanners),
      _defaultShare(other._defaultShare) {}

BannersManager* BannersManager::Instance() { return _instance.Find(); }

void BannersManager::SetBannersToView(std::vector<Banners> banners) {
  _bannersToView = std::move(banners);
  OnBannersToViewUpdated.Invoke();
}

std::string BannersManager::Share() const {
  // Empty text counts as no share text, because the cache file stores an unset share that way.
  if (_banners && _banners->share && !_banners->share->empty()) return *_banners->share;
  return _defaultShare;
}

// --- cache file ---

std::shared_ptr<BannerInfo> BannersManager::LoadBanners(const std::string& json) const {
  return promo::ParseBannerInfo(json);
}

std::string BannersManager::GetAppsPath() const { return _dataPath + "/banners.txt"; }

// Leaves _banners non-null whatever happens: an unreadable or missing file gives an empty
// catalogue.
void BannersManager::Load() {
  // The cache holds a catalogue of a few apps; the database document it copies is capped at 1 MiB.
  constexpr size_t kMaxCacheBytes = size_t(1) << 20;
  std::string text, error;
  std::error_code ec;
  if (std::filesystem::exists(GetAppsPath(), ec) && engine::ReadFile(GetAppsPath(), &text, &error, kMaxCacheBytes)) {
    _banners = LoadBanners(text);
    if (!_banners) _banners = std::make_shared<BannerInfo>();
  } else {
    // `error` stays empty when the file does not exist, as ReadFile is then not called, so a first
    // start logs no warning.
    if (!error.empty()) engine::Debug::LogWarning("Banner cache not read: " + error);
    _banners = std::make_shared<BannerInfo>();
  }
}

void BannersManager::Save(const std::shared_ptr<BannerInfo>& banners) {
  std::string error;
  if (!engine::WriteFileAtomic(GetAppsPath(), promo::FormatBannerInfo(banners ? *banners : BannerInfo{}), &error))
    engine::Debug::LogWarning("Banner cache not saved: " + error);
}

// --- picture store ---

bool BannersManager::IsFileDownloaded(int32_t index, const std::string& lang) const {
  return promo::BannerStore(_dataPath).IsFileDownloaded(index, lang);
}

// Tells whether the catalogue offers a picture in this language, not whether it is stored. The
// sign of the index is tested before the cast, which would turn -1 into a huge number.
bool BannersManager::LangBannerExists(int32_t index, const std::string& lang) const {
  return _banners && index >= 0 && size_t(index) < _banners->list.size() && _banners->list[size_t(index)].Has(lang);
}

void BannersManager::ClearPreviousBanners() { promo::BannerStore(_dataPath).ClearPreviousBanners(); }

// Ends in one of three ways: the picture is already stored, it is fetched here, or another routine
// is fetching it and this one waits. OnEnd also runs after a failed fetch, so a caller that needs
// the picture must check IsFileDownloaded.
engine::Routine BannersManager::DownloadLangBanner(int32_t index, std::string lang, std::function<void()> OnEnd) {
  auto end = [&OnEnd] {
    if (OnEnd) OnEnd();
  };
  if (IsFileDownloaded(index, lang)) {
    end();
    co_return;
  }
  const std::string key = std::to_string(index) + lang;
  auto downloading = [this, key] {
    return std::find(_bannersDownloading.begin(), _bannersDownloading.end(), key) != _bannersDownloading.end();
  };
  // The else branch also takes a language the catalogue does not have; nothing is being fetched
  // then, so its wait condition holds at once.
  if (!downloading() && LangBannerExists(index, lang)) {
    // The picture is decoded and re-encoded on the network thread as soon as it has arrived: a large
    // picture takes long enough to stall frames. The routine picks up the PNG bytes.
    struct Prepared {
      std::atomic<bool> ready{false};
      std::vector<uint8_t> png;
      std::string error;
    };
    // Shared with the callback, which may still be running on the network thread when this routine
    // has already been destroyed.
    auto prepared = std::make_shared<Prepared>();
    auto prepare = [prepared](const engine::WebRequest& done) {
      // A caught exception becomes an error text, so that `ready` is still set below; otherwise
      // the routine would go on waiting for it.
      try {
        if (!done.isNetworkError() && !done.isHttpError())
          prepared->png = promo::BannerStore::PreparePicture(done.data(), &prepared->error);
      } catch (const std::exception& e) {
        prepared->png.clear();
        prepared->error = e.what();
      }
      // Must come last: the release store, paired with the acquire load in the wait, makes `png`
      // and `error` visible to the main thread.
      prepared->ready.store(true, std::memory_order_release);
    };
    auto request = engine::WebRequest::GetPicture(_banners->list[size_t(index)].Find(lang)->mediaUrl, prepare);
    // There is no wait between the downloading() test and this line, so two routines on the main
    // thread cannot both start the same fetch.
    _bannersDownloading.push_back(key);
    // Should this routine end early (its component disabled or destroyed), the key is released and the
    // transfer stopped, so that no other routine waits for it forever.
    struct Release {
      engine::Ref<BannersManager> self;
      std::string key;
      std::shared_ptr<engine::WebRequest> request;
      ~Release() {
        request->Abort();
        if (!self) return;
        auto& list = self->_bannersDownloading;
        if (auto it = std::find(list.begin(), list.end(), key); it != list.end()) list.erase(it);
      }
    } release{engine::Ref<BannersManager>(this), key, request};

    {
      auto ready = [prepared] { return prepared->ready.load(std::memory_order_acquire); };
      co_await engine::WaitUntil{ready};
    }
    if (request->isNetworkError() || request->isHttpError()) {
      LogFetchFailure(*_shared, "Banner picture " + key, request->url(), request->error());
    } else {
      std::string error = prepared->error;
      // PreparePicture's reason is kept when there are no bytes, and WritePicture puts in its own
      // when the write fails. No file is left for a refused picture, so a later call tries again.
      if (prepared->png.empty() || !promo::BannerStore(_dataPath).WritePicture(index, lang, prepared->png, &error))
        engine::Debug::LogWarning("Banner picture " + key + " not stored: " + error);
    }
    auto& list = _bannersDownloading;
    // The key goes before end() runs, so that the callback finds this download finished.
    if (auto it = std::find(list.begin(), list.end(), key); it != list.end()) list.erase(it);
    end();
  } else {
    {
      // Waits for the other routine's key to disappear, whether or not its picture was stored;
      // there is no second attempt here.
      auto ready = [downloading] { return !downloading(); };
      co_await engine::WaitUntil{ready};
    }
    end();
  }
}

engine::Routine BannersManager::DownloadAllBanersForLang(std::string lang, std::function<void()> OnEnd) {
  auto finished = std::make_shared<bool>(false);
  StartCoroutine(DownloadApps({lang}, [finished] { *finished = true; }));
  {
    auto ready = [finished] { return *finished; };
    co_await engine::WaitUntil{ready};
  }
  if (OnEnd) OnEnd();
}

// With six apps and a limit of four, apps 0 to 3 start at once and app 4 starts when one of them
// ends. The counter is shared because the app routines' callbacks lower it.
engine::Routine BannersManager::DownloadApps(std::vector<std::string> langs, std::function<void()> OnEnd) {
  auto running = std::make_shared<int>(0);
  for (int32_t index = 0; _banners && size_t(index) < _banners->list.size(); ++index) {
    {
      auto free = [running] { return *running < kParallelDownloads; };
      co_await engine::WaitUntil{free};
    }
    // The catalogue may have been replaced by a shorter one during the wait, so the index is
    // checked again.
    if (!_banners || size_t(index) >= _banners->list.size()) break;
    // Counted before the start, so that the callback's decrement cannot come first.
    ++*running;
    StartCoroutine(DownloadAppBanners(index, langs, [running] { --*running; }));
  }
  {
    auto idle = [running] { return *running == 0; };
    co_await engine::WaitUntil{idle};
  }
  if (OnEnd) OnEnd();
}

engine::Routine BannersManager::DownloadAppBanners(int32_t index, std::vector<std::string> langs,
                                                   std::function<void()> OnEnd) {
  // One language at a time, so an app has one fetch under way here. A failed picture does not stop
  // the next, since DownloadLangBanner calls back either way.
  for (const std::string& lang : langs) {
    auto finished = std::make_shared<bool>(false);
    StartCoroutine(DownloadLangBanner(index, lang, [finished] { *finished = true; }));
    auto ready = [finished] { return *finished; };
    co_await engine::WaitUntil{ready};
  }
  if (OnEnd) OnEnd();
}

void BannersManager::LogFetchFailure(Shared& shared, const std::string& what, const std::string& url,
                                     const std::string& reason) {
  {
    std::lock_guard lock(shared.failuresMutex);
    // insert reports false for a pair already logged. The same address with a new reason is logged
    // again.
    if (!shared.failuresLogged.insert(url + "\n" + reason).second) return;
  }
  engine::Debug::LogWarning(what + " not fetched from " + url + ": " + reason);
}

// --- which banners to show ---

bool BannersManager::IsJsonLoaded(const std::shared_ptr<BannerInfo>& banners) const {
  // A cache file that was missing or could not be parsed leaves an empty list, and so counts as
  // not loaded.
  return banners && !banners->list.empty();
}

// Looks at the current catalogue, not at the argument. Only the "*" pictures are required, because
// GetLangOrDefaultBanner falls back on them. A null or empty catalogue gives true, so LoadBanners
// asks isFileReady first.
bool BannersManager::AreBannersDownloaded(const std::shared_ptr<BannerInfo>&) const {
  if (!_banners) return true;
  for (size_t i = 0; i < _banners->list.size(); ++i) {
    if (!IsFileDownloaded(int32_t(i), DEFAULT_LANG)) return false;
  }
  return true;
}

Banners BannersManager::GetLangOrDefaultBanner(int32_t index, const std::string& lang) const {
  promo::BannerStore store(_dataPath);
  const LangBanners* app =
      (_banners && index >= 0 && size_t(index) < _banners->list.size()) ? &_banners->list[size_t(index)] : nullptr;
  auto link = [app](const std::string& key) {
    const Banner* b = app ? app->Find(key) : nullptr;
    return b ? b->actionUrl : std::string();
  };
  // Only the file's name: the more-apps view decodes the picture while it shows it.
  auto stored = [&store](int32_t i, std::string_view key) {
    return store.IsFileDownloaded(i, key) ? store.PicturePath(i, key).value_or("") : std::string();
  };
  // Link and picture are taken under the same key, so a tap opens the page that belongs to the
  // picture shown. For index 2 and "pl" that is 2/pl.png if stored, else 2/default.png with the
  // default link.
  if (store.IsFileDownloaded(index, lang)) return Banners{nullptr, link(lang), stored(index, lang)};
  return Banners{nullptr, link(DEFAULT_LANG), stored(index, DEFAULT_LANG)};
}

Banners BannersManager::GetLangOrLoader(int32_t index, const std::string& lang) const {
  // An empty Banners stands for a download still to finish. A language the catalogue lacks will
  // never arrive, so it gets the default banner at once.
  if (!IsFileDownloaded(index, lang) && LangBannerExists(index, lang)) return Banners{};
  return GetLangOrDefaultBanner(index, lang);
}

std::vector<Banners> BannersManager::LoadBanners(const CatalogueTest& isFileReady, const CatalogueTest& areBannersReady,
                                                 const Picker& getBanner) const {
  std::vector<Banners> out;
  // isFileReady must refuse a null catalogue, as the loop dereferences _banners. If either test
  // fails, the built-in list replaces the whole result; the two are not mixed.
  if (isFileReady(_banners) && areBannersReady(_banners)) {
    for (int32_t index = 0; size_t(index) < _banners->list.size(); ++index)
      out.push_back(getBanner(index, CurrentLanguageKey()));
  } else {
    out = _defaultAndroidBanners;
  }
  return out;
}

// The picker alone decides what each app shows; the tests for falling back on the built-in banners
// are the same for every picker.
void BannersManager::ShowWith(const Picker& picker) {
  auto jsonLoaded = [this](const std::shared_ptr<BannerInfo>& b) { return IsJsonLoaded(b); };
  auto downloaded = [this](const std::shared_ptr<BannerInfo>& b) { return AreBannersDownloaded(b); };
  SetBannersToView(LoadBanners(jsonLoaded, downloaded, picker));
}

void BannersManager::ShowLangOrDefault() {
  ShowWith([this](int32_t i, const std::string& lang) { return GetLangOrDefaultBanner(i, lang); });
}
