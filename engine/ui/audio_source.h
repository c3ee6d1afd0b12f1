// AudioSource: plays its clip through the player's mixer (silent when there is no sound device).
// playOnAwake plays when the component is first shown; Stop, or disabling it, ends the sound.
#pragma once
#include "engine/platform/audio_mixer.h"
#include "engine/scene/component.h"

namespace engine {

class AudioSource : public ComponentT<AudioSource> {
 public:
  AudioClipPtr clip;
  float volume = 1;
  bool loop = false;
  bool playOnAwake = false;
  bool mute = false;

  void Play();
  void PlayOneShot(AudioClipPtr oneShot, float volumeScale = 1);
  void Stop();
  bool isPlaying() const { return AudioMixer::IsPlaying(m_voice); }
  // How many times Play or PlayOneShot started a sound (counted also when the device is missing).
  int playCount() const { return m_plays; }

  AudioSource() = default;
  AudioSource(const AudioSource& o)
      : ComponentT(o), clip(o.clip), volume(o.volume), loop(o.loop), playOnAwake(o.playOnAwake), mute(o.mute) {}

 protected:
  void OnEnable() override;
  void OnDisable() override { Stop(); }

 private:
  AudioMixer::VoiceId m_voice = 0;
  bool m_awakePlayed = false;
  int m_plays = 0;
};

}  // namespace engine
