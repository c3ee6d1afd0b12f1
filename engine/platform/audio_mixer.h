// Sound output through SDL audio: short clips mixed into one stream (44.1 kHz stereo float). The device is
// opened on the first Play; when there is none (no sound card, a test machine) playing is silent and a
// single warning is logged. Voices end by themselves when their clip is done. Play and Stop are called on
// the main thread; mixing runs on SDL's audio thread.
//
// Why not SDL2_mixer: it mixes as well, but three things we rely on it does not give. A clip is loaded
// only once a device is open (Mix_LoadWAV fails with "Audio device hasn't been opened"), while ours are
// loaded and measured on machines with no sound at all; raw PCM (tones, speech) must already be in the
// device's format and outlive its chunk (Mix_QuickLoad_RAW). A sound is known by its channel, which
// the next sound reuses, so Mix_Playing cannot tell whether this sound (a spoken question) still plays,
// while a VoiceId never comes back. And it has a fixed set of channels (8 unless changed): a Play on a
// full set fails ("No free channels available"). Wrapping it for these would keep as much code as the
// mix loop below, and add a library that pulls in six codec libraries we do not use.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  static constexpr int kRate = 44100;
  std::string name;
  std::vector<float> samples;  // interleaved stereo at kRate
  float length() const { return static_cast<float>(samples.size() / 2) / kRate; }

  // A WAV file, converted to the mixer's format.
  static std::shared_ptr<const AudioClip> LoadWav(const std::string& path, std::string* error = nullptr);
  // A sine tone (a click or beep made in code).
  static std::shared_ptr<const AudioClip> Tone(float frequency, float seconds, float volume = 0.3f);
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioMixer {
 public:
  using VoiceId = uint64_t;
  // Starts a voice; 0 when nothing plays (no clip, or no device: silent).
  static VoiceId Play(AudioClipPtr clip, float volume, bool loop);
  static void Stop(VoiceId id);
  static bool IsPlaying(VoiceId id);
  // Whether an output device is open (false until the first Play, and when there is none).
  static bool hasDevice();
  // Whether the machine has a real sound output (not SDL's dummy or disk driver). Opens nothing.
  static bool HasSoundCard();
};

}  // namespace engine
