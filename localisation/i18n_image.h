// I18NImage: shows a per-language picture on the image element of its object. Pictures that the
// scene left empty as defaults are taken from the element on first activation; a language without an
// entry shows the default; with no entries the picture is never changed.
#pragma once
#include <vector>

#include "localisation/language_code.h"
#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "localisation/i18n_sprites.h"

class I18NImage : public engine::ComponentT<I18NImage> {
 public:
  engine::PicturePtr _defaultImage;
  std::vector<I18NSprites> _images;

  I18NImage() = default;
  I18NImage(const I18NImage& other) : ComponentT(other), _defaultImage(other._defaultImage), _images(other._images),
      _image(other._image), _initialized(other._initialized) {}

  void UpdateImage(LanguageCode language);
  void VisitRefs(engine::RefVisitor& v) override { v(_image); }

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void _onLanguageChanged(LanguageCode newLang) { UpdateImage(newLang); }

  engine::Ref<engine::Image> _image;
  bool _initialized = false;
  bool m_registered = false;
};
