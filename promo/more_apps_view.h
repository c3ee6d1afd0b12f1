// MoreAppsView: the more-apps pop-up. While it is shown it lists exactly the banner manager's
// BannersToView, one MoreApp item per banner in that order, and rebuilds the whole list on every
// OnBannersToViewUpdated: the old items are destroyed and new copies of the template made, so nothing
// of an earlier list survives. While hidden it does not follow the list; the next show rebuilds it.
//
// Stored pictures are decoded on the picture worker, scaled to the size they are drawn at, only for the
// items within a viewport's height of the visible part of the list (the holder's parent is the
// viewport); items scrolled more than two viewport heights away let theirs go, and closing the view
// lets every picture go. Once every item in sight shows its picture the view logs "More apps: pictures
// in view shown" (once per rebuild), which scripts wait for.
#pragma once
#include <atomic>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/geometry.h"
#include "engine/render/picture_tools.h"

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "promo/more_app.h"

class BannersManager;

class MoreAppsView : public engine::ComponentT<MoreAppsView> {
 public:
  // Scene data: the item template (kept inactive) and the layout parent of the items.
  engine::Ref<MoreApp> _bannerPrefab;
  engine::Ref<engine::Object> _moreAppsHolder;

  void Load();
  void ClearInstantiatedBanners();
  void OnBannersToViewUpdatedHandler();

  // The items made by the last Load, in display order (handles of destroyed items read as empty).
  const std::vector<engine::Ref<MoreApp>>& instantiatedMoreApps() const { return _instantiatedMoreApps; }

  void VisitRefs(engine::RefVisitor& v) override {
    v(_bannerPrefab);
    v(_moreAppsHolder);
    v(_instantiatedMoreApps);
  }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void LateUpdate() override;

 private:
  void Unsubscribe();
  void Request(const std::string& path);
  void OnPictureReady(const std::shared_ptr<std::atomic<bool>>& token, const std::string& path,
                      engine::PicturePtr picture);
  void ReleasePictures();
  const engine::PicturePtr* Decoded(const std::string& path) const;

  std::vector<engine::Ref<MoreApp>> _instantiatedMoreApps;
  // The manager whose event this view listens to while shown (the one it added its handler to).
  engine::Ref<BannersManager> m_source;

  // Pictures decoded while shown, by stored path (null: could not be read), and the paths on the worker.
  std::vector<std::pair<std::string, engine::PicturePtr>> m_pictures;
  std::vector<std::string> m_pending;
  // True while this showing lasts; the worker skips the requests of a showing that ended.
  std::shared_ptr<std::atomic<bool>> m_showing;
  bool m_waitForLayout = false;  // the items made this frame are laid out after its per-frame steps
  bool m_rescan = false;
  bool m_reported = false;
  engine::Rect m_lastContent{-1, -1, -1, -1};
  engine::Rect m_lastView{-1, -1, -1, -1};
};
