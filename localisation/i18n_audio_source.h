// I18NAudioSource: gives the audio source of its object a per-language clip; a language without an
// entry gets the default (taken from the source on first activation when the scene left it empty);
// with no entries the clip is never changed.
#pragma once
#include <vector>

#include "engine/ui/audio_source.h"
#include "localisation/i18n_sounds.h"
#include "localisation/i18n_swap.h"

class I18NAudioSource : public I18NSwap<I18NAudioSource, engine::AudioSource, I18NSounds> {
 public:
  engine::AudioClipPtr _defaultClip;
  std::vector<I18NSounds> _clips;

  void UpdateClip(LanguageCode language) { Swap(language); }

  static constexpr auto kTargetValue = &engine::AudioSource::clip;
  static constexpr auto kEntryValue = &I18NSounds::clip;
  static constexpr auto kDefault = &I18NAudioSource::_defaultClip;
  static constexpr auto kEntries = &I18NAudioSource::_clips;
};
