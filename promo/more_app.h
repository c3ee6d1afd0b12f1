// MoreApp: one item of the more-apps view. It shows a banner's picture and opens the banner's link when
// tapped; a banner without a picture (its download is under way) shows the loader instead, without
// shadows, and opens nothing. A banner with a stored picture shows it once the view hands it over
// (ShowPicture) and lets it go when the view says so (DropPicture).
#pragma once
#include <optional>
#include <string>

#include "engine/scene/component.h"
#include "engine/render/picture_tools.h"
#include "engine/scene/ref.h"
#include "engine/ui/image.h"
#include "promo/banner_info.h"
#include "promo/more_app_transform_btn.h"

class MoreApp : public engine::ComponentT<MoreApp> {
 public:
  // Scene data of the item template.
  engine::Ref<engine::RawImage> _lang;  // the banner's picture
  engine::Ref<engine::Object> _loader;
  engine::Ref<MoreAppTransformBtn> _transformBtn;

  void Init(Banners banner);
  // Bound to the item's button: opens the banner's link through the URL opener.
  void Clicked();
  void Downloading();
  // The stored picture, decoded at the shown size (null: none to show).
  void ShowPicture(engine::PicturePtr picture);
  void DropPicture();
  // The path of the stored picture this item shows when asked; empty for built-in banners and loaders.
  const std::string& storedPicture() const;
  bool showsPicture() const { return _lang && _lang->texture.value() != nullptr; }

  // The banner kept for the tap; none for an item that shows a loader.
  const std::optional<Banners>& banner() const { return _banner; }

  void VisitRefs(engine::RefVisitor& v) override {
    v(_lang);
    v(_loader);
    v(_transformBtn);
  }

 private:
  void SetPictureVisible(bool visible);
  std::optional<Banners> _banner;
};
