// I18NAudioSource: gives the audio source of its object a per-language clip; a language without an
// entry gets the default (taken from the source on first activation when the scene left it empty);
// with no entries the clip is never changed.
#pragma once
#include <vector>

#include "localisation/language_code.h"
#include "engine/scene/component.h"
#include "engine/ui/audio_source.h"
#include "localisation/i18n_sounds.h"

class I18NAudioSource : public engine::ComponentT<I18NAudioSource> {
 public:
  engine::AudioClipPtr _defaultClip;
  std::vector<I18NSounds> _clips;

  I18NAudioSource() = default;
  I18NAudioSource(const I18NAudioSource& other) : ComponentT(other), _defaultClip(other._defaultClip),
      _clips(other._clips), _source(other._source), _initialized(other._initialized) {}

  void UpdateClip(LanguageCode language);
  void VisitRefs(engine::RefVisitor& v) override { v(_source); }

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void _onLanguageChanged(LanguageCode newLang) { UpdateClip(newLang); }

  engine::Ref<engine::AudioSource> _source;
  bool _initialized = false;
  bool m_registered = false;
};
