#include "promo/more_apps_view.h"

#include <string>

#include "engine/runtime/log.h"
#include "engine/scene/scene.h"
#include "promo/banners_manager.h"

void MoreAppsView::Awake() { _instantiatedMoreApps.clear(); }

void MoreAppsView::OnEnable() {
  BannersManager* manager = BannersManager::Instance();
  if (manager) {
    manager->OnBannersToViewUpdated.Add(this, &MoreAppsView::OnBannersToViewUpdatedHandler);
    m_source = manager;
  }
  Load();
}

void MoreAppsView::OnDisable() { Unsubscribe(); }

void MoreAppsView::OnDestroy() { Unsubscribe(); }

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
    if (banner.banner) ++pictures;
    item->Init(std::move(banner));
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
