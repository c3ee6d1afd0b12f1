// MoreAppsView: the more-apps pop-up. While it is shown it lists exactly the banner manager's
// BannersToView, one MoreApp item per banner in that order, and rebuilds the whole list on every
// OnBannersToViewUpdated: the old items are destroyed and new copies of the template made, so nothing
// of an earlier list survives. While hidden it does not follow the list; the next show rebuilds it.
#pragma once
#include <vector>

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

 private:
  void Unsubscribe();

  std::vector<engine::Ref<MoreApp>> _instantiatedMoreApps;
  // The manager whose event this view listens to while shown (the one it added its handler to).
  engine::Ref<BannersManager> m_source;
};
