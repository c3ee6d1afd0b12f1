/*
 * Plays one tracked voice per source: Play ends the voice kept in m_voice before starting another,
 * while one-shots keep no id, so Stop does not end them.
 */
#include "engine/ui/audio_source.h"

namespace engine {

void AudioSource::OnEnable() {
  if (playOnAwake && !m_awakePlayed) {
    m_awakePlayed = true;
    Play();
  }
}

void AudioSource::Play() {
  Stop();
  ++m_plays;
  if (!mute) m_voice = AudioMixer::Play(clip, volume, loop);
}

void AudioSource::PlayOneShot(AudioClipPtr oneShot, float volumeScale) {
  ++m_plays;
  if (!mute) AudioMixer::Play(std::move(oneShot), volume * volumeScale, false);
}

void AudioSource::Stop() {
  if (m_voice) AudioMixer::Stop(m_voice);
  m_voice = 0;
}

}  // namespace engine
