#include "promo/more_apps_view.h"

#include <algorithm>
#include <string>

#include "engine/runtime/log.h"
#include "engine/runtime/main_thread.h"
#include "engine/runtime/task_worker.h"
#include "engine/ui/rect_transform.h"
#include "promo/banner_store.h"
#include "engine/scene/scene.h"
#include "promo/banners_manager.h"

void MoreAppsView::Awake() { _instantiatedMoreApps.clear(); }

void MoreAppsView::OnEnable() {
  m_showing = std::make_shared<std::atomic<bool>>(true);
  BannersManager* manager = BannersManager::Instance();
  if (manager) {
    manager->OnBannersToViewUpdated.Add(this, &MoreAppsView::OnBannersToViewUpdatedHandler);
    m_source = manager;
  }
  Load();
}

void MoreAppsView::OnDisable() {
  Unsubscribe();
  ReleasePictures();
}

void MoreAppsView::OnDestroy() {
  Unsubscribe();
  ReleasePictures();
}

void MoreAppsView::ReleasePictures() {
  for (auto& ref : _instantiatedMoreApps)
    if (MoreApp* item = ref.get()) item->DropPicture();
  m_pictures.clear();
  m_pending.clear();
  if (m_showing) m_showing->store(false, std::memory_order_relaxed);
  m_showing.reset();
}

const engine::PicturePtr* MoreAppsView::Decoded(const std::string& path) const {
  for (const auto& [p, picture] : m_pictures)
    if (p == path) return &picture;
  return nullptr;
}

void MoreAppsView::Request(const std::string& path) {
  if (!m_showing || std::find(m_pending.begin(), m_pending.end(), path) != m_pending.end()) return;
  m_pending.push_back(path);
  engine::Ref<MoreAppsView> self(this);
  std::shared_ptr<std::atomic<bool>> token = m_showing;
  engine::TaskWorker::Pictures().Post([self, token, path] {
    if (!token->load(std::memory_order_relaxed)) return;  // closed before its turn came
    std::string error;
    engine::PicturePtr picture = promo::BannerStore::LoadShownPicture(path, &error);
    if (!picture) engine::Debug::LogWarning("Banner picture " + path + " not shown: " + error);
    engine::MainThread::Post([self, token, path, picture] {
      if (MoreAppsView* view = self.get()) view->OnPictureReady(token, path, picture);
    });
  });
}

void MoreAppsView::OnPictureReady(const std::shared_ptr<std::atomic<bool>>& token, const std::string& path,
                                  engine::PicturePtr picture) {
  if (token != m_showing) return;  // a showing that has ended
  if (auto it = std::find(m_pending.begin(), m_pending.end(), path); it != m_pending.end()) m_pending.erase(it);
  if (!Decoded(path)) m_pictures.emplace_back(path, std::move(picture));
  m_rescan = true;
}

void MoreAppsView::LateUpdate() {
  engine::Object* holder = _moreAppsHolder.get();
  auto* content = holder ? holder->GetComponent<engine::RectTransform>() : nullptr;
  auto* viewport = holder && holder->parent() ? holder->parent()->GetComponent<engine::RectTransform>() : nullptr;
  if (!content || !viewport) return;
  if (m_waitForLayout) {
    m_waitForLayout = false;
    return;
  }
  const engine::Rect view = viewport->worldRect(), list = content->worldRect();
  if (!m_rescan && list == m_lastContent && view == m_lastView) return;  // at rest: nothing to do
  m_rescan = false;
  m_lastContent = list;
  m_lastView = view;

  // Decoded for items within one viewport height of the visible part; let go beyond two. A viewport
  // without height (a tree that is not laid out) counts every item as near.
  auto meets = [](const engine::Rect& a, const engine::Rect& b) { return a.y < b.yMax() && b.y < a.yMax(); };
  const bool laidOut = view.height > 0;
  const engine::Rect near{view.x, view.y - view.height, view.width, view.height * 3};
  const engine::Rect keep{view.x, view.y - 2 * view.height, view.width, view.height * 5};
  bool inSight = false, allInSightShown = true;
  for (auto& ref : _instantiatedMoreApps) {
    MoreApp* item = ref.get();
    if (!item || item->storedPicture().empty()) continue;
    const std::string& path = item->storedPicture();
    auto* rect = item->GetComponent<engine::RectTransform>();
    const engine::Rect at = rect ? rect->worldRect() : engine::Rect{};
    const bool seen = !laidOut || meets(at, view);
    if (seen) inSight = true;
    if (!laidOut || meets(at, near)) {
      if (item->showsPicture()) continue;
      if (const engine::PicturePtr* picture = Decoded(path)) {
        item->ShowPicture(*picture);
      } else {
        Request(path);
        if (seen) allInSightShown = false;
      }
    } else if (!meets(at, keep)) {
      item->DropPicture();
    }
  }
  // A picture that no item shows any more goes (failures stay noted, so they are not read again).
  std::erase_if(m_pictures, [](const auto& entry) { return entry.second && entry.second.use_count() == 1; });
  if (inSight && allInSightShown && !m_reported) {
    m_reported = true;
    engine::Debug::Log("More apps: pictures in view shown");
  }
}

void MoreAppsView::Unsubscribe() {
  if (BannersManager* manager = m_source.get()) {
    manager->OnBannersToViewUpdated.Remove(this, &MoreAppsView::OnBannersToViewUpdatedHandler);
  }
  m_source.reset();
}

void MoreAppsView::OnBannersToViewUpdatedHandler() { Load(); }

void MoreAppsView::Load() {
  BannersManager* manager = BannersManager::Instance();
  // A copy: creating items must not depend on the manager's list staying as it is.
  std::vector<Banners> banners;
  if (manager) {
    banners = manager->BannersToView();
  } else {
    engine::Debug::LogWarning("MoreAppsView: no BannersManager in the scene; no banners to show");
  }
  ClearInstantiatedBanners();
  m_waitForLayout = m_rescan = true;
  m_reported = false;
  MoreApp* prefab = _bannerPrefab.get();
  engine::Object* holder = _moreAppsHolder.get();
  if (!prefab || !holder) {
    if (!banners.empty()) engine::Debug::LogWarning("MoreAppsView: no item template or holder; no banners shown");
    return;
  }
  size_t pictures = 0;
  for (Banners& banner : banners) {
    engine::Object* copy = scene().Instantiate(prefab->gameObject(), holder);
    copy->SetName("MoreApp " + std::to_string(_instantiatedMoreApps.size()));
    auto* item = copy->GetComponent<MoreApp>();
    // The copy is woken before Init, as a freshly made item would be: its press feedback switches the
    // shadows on when it wakes, and Init must have the last word (a loader item has none).
    copy->SetActive(true);
    if (!item) continue;
    if (banner.hasPicture()) ++pictures;
    item->Init(std::move(banner));
    // A rebuild while shown keeps the pictures already decoded.
    if (const engine::PicturePtr* picture = Decoded(item->storedPicture())) item->ShowPicture(*picture);
    _instantiatedMoreApps.emplace_back(item);
  }
  // One line per rebuild, so that a run's log tells what the child saw (scripts wait for it).
  engine::Debug::Log("More apps: " + std::to_string(_instantiatedMoreApps.size()) + " banners shown, " +
                     std::to_string(pictures) + " with a picture");
}

void MoreAppsView::ClearInstantiatedBanners() {
  for (auto& item : _instantiatedMoreApps) {
    if (MoreApp* app = item.get()) {
      // Destroy takes effect at the end of the frame; hidden at once, the old items are neither laid
      // out nor drawn beside the new ones in this frame.
      app->gameObject().SetActive(false);
      scene().Destroy(&app->gameObject());
    }
  }
  _instantiatedMoreApps.clear();
}
