// I18NImage: shows a per-language picture on the image element of its object. Pictures that the
// scene left empty as defaults are taken from the element on first activation; a language without an
// entry shows the default; with no entries the picture is never changed.
#pragma once
#include <vector>

#include "engine/ui/image.h"
#include "localisation/i18n_sprites.h"
#include "localisation/i18n_swap.h"

class I18NImage : public I18NSwap<I18NImage, engine::Image, I18NSprites> {
 public:
  engine::PicturePtr _defaultImage;
  std::vector<I18NSprites> _images;

  void UpdateImage(LanguageCode language) { Swap(language); }

  static constexpr auto kTargetValue = &engine::Image::sprite;
  static constexpr auto kEntryValue = &I18NSprites::image;
  static constexpr auto kDefault = &I18NImage::_defaultImage;
  static constexpr auto kEntries = &I18NImage::_images;
};
