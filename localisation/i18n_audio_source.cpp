/*
 * Remembers the source's own clip once, then picks a clip by language on activation and subscribes
 * to later language changes until destruction.
 */
#include "localisation/i18n_audio_source.h"

#include "localisation/i18n.h"
#include "localisation/i18n_language_entries.h"

void I18NAudioSource::OnEnable() {
  // The default must be read before UpdateClip first overwrites the source's clip.
  if (!_initialized) {
    _source = GetComponent<engine::AudioSource>();
    if (!_defaultClip && _source) _defaultClip = _source->clip;
    _initialized = true;
  }
  if (!m_registered) {
    I18N::OnLanguageChanged.Add(this, &I18NAudioSource::_onLanguageChanged);
    m_registered = true;
  }
  UpdateClip(i18n_entries::CurrentLanguage());
}

void I18NAudioSource::OnDestroy() {
  if (m_registered) I18N::OnLanguageChanged.Remove(this, &I18NAudioSource::_onLanguageChanged);
  m_registered = false;
}

void I18NAudioSource::UpdateClip(LanguageCode language) {
  engine::AudioSource* source = _source.get();
  if (!source || _clips.empty()) return;
  const I18NSounds* entry = i18n_entries::Find(_clips, language);
  // An entry with an empty clip still wins; the default serves only languages without an entry.
  source->clip = entry ? entry->clip : _defaultClip;
}
