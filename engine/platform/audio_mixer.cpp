/*
 * Mixes clips into one stereo float stream and builds clips from WAV files or sine tones. Play
 * opens the device on demand and appends a voice; SDL then calls Mix on its audio thread, which
 * adds every voice to the buffer and drops the finished ones. The voice list is shared between the
 * threads under the mixer's mutex, while clips are const and are read without copying.
 */
#include "engine/platform/audio_mixer.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <cmath>
#include <mutex>

#include "engine/platform/sdl_runtime.h"
#include "engine/runtime/log.h"

namespace engine {
namespace {
// The shared pointer keeps the clip alive while it plays, even if the caller has dropped it. The
// position counts floats, not frames, so one stereo frame advances it by 2.
struct Voice {
  AudioMixer::VoiceId id;
  AudioClipPtr clip;
  size_t position = 0;
  float volume = 1;
  bool loop = false;
};

struct Mixer {
  std::mutex mutex;
  std::vector<Voice> voices;
  SDL_AudioDeviceID device = 0;
  // Set by the first attempt whether or not it succeeds, so a machine without sound is neither
  // probed nor warned about again.
  bool tried = false;
  // Starts at 1 because 0 is what Play returns for no voice.
  AudioMixer::VoiceId nextId = 1;
};

Mixer& M() {
  static Mixer* m = new Mixer();  // never destroyed: the audio thread may still run at exit
  return *m;
}

// The length is in bytes: 1024 stereo frames are 8192 bytes, so n is 2048 floats.
void Mix(void*, Uint8* stream, int len) {
  auto* out = reinterpret_cast<float*>(stream);
  size_t n = static_cast<size_t>(len) / sizeof(float);
  // Voices are added onto the buffer, so it must start as silence.
  std::fill(out, out + n, 0.f);
  Mixer& m = M();
  std::lock_guard lock(m.mutex);
  for (Voice& v : m.voices) {
    const auto& s = v.clip->samples;
    for (size_t i = 0; i < n && !s.empty(); ++i) {
      // Tested before each read, so a looping voice wraps inside the buffer without a gap and a
      // finished one stops adding.
      if (v.position >= s.size()) {
        if (!v.loop) break;
        v.position = 0;
      }
      out[i] += s[v.position++] * v.volume;
    }
  }
  // A voice goes in the same pass that uses its last sample, so IsPlaying can turn false slightly
  // before the end is heard.
  std::erase_if(m.voices, [](const Voice& v) { return !v.loop && v.position >= v.clip->samples.size(); });
  // Limits the sum, not each voice: two samples of 0.7 give 1.4, which becomes 1.
  for (size_t i = 0; i < n; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
}

bool OpenDevice(Mixer& m) {
  if (m.tried) return m.device != 0;
  m.tried = true;
  EnsureSdlQuitAtExit();
  // The lock lasts to the end of this if statement, covering the init call but not the device
  // opening below.
  if (std::lock_guard lock(SdlSubsystemMutex()); SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Debug::LogWarning(std::string("No sound device, playing silently: ") + SDL_GetError());
    return false;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = AudioClip::kRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = Mix;
  // The final 0 allows no format changes: SDL converts for the hardware, and Mix can rely on the
  // requested format.
  m.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (m.device == 0) {
    Debug::LogWarning(std::string("No sound device, playing silently: ") + SDL_GetError());
    return false;
  }
  // SDL opens devices paused; callbacks begin here.
  SDL_PauseAudioDevice(m.device, 0);
  return true;
}
}  // namespace

AudioClipPtr AudioClip::LoadWav(const std::string& path, std::string* error) {
  EnsureSdlQuitAtExit();
  SDL_AudioSpec spec;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  if (!SDL_LoadWAV(path.c_str(), &spec, &buf, &len)) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, 2, kRate) < 0) {
    SDL_FreeWAV(buf);
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  // SDL converts in place and the data may grow, so the buffer gets len times len_mult bytes.
  std::vector<Uint8> work(static_cast<size_t>(len) * std::max(1, cvt.len_mult));
  std::copy(buf, buf + len, work.begin());
  SDL_FreeWAV(buf);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(len);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  clip->name = path;
  size_t bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : len;
  clip->samples.resize(bytes / sizeof(float));
  std::memcpy(clip->samples.data(), work.data(), clip->samples.size() * sizeof(float));
  return clip;
}

AudioClipPtr AudioClip::Tone(float frequency, float seconds, float volume) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = "tone";
  // A negative duration gives no frames. 0.5 seconds gives 22050 frames, hence 44100 floats.
  size_t frames = static_cast<size_t>(std::max(0.f, seconds) * kRate);
  clip->samples.resize(frames * 2);
  for (size_t i = 0; i < frames; ++i) {
    float t = static_cast<float>(i) / kRate;
    // The factor 200 makes each ramp 1/200 s, or 5 ms, long: at t = 0.001 the gain is 0.2.
    float fade = std::min(1.f, std::min(t, seconds - t) * 200.f);  // no clicks at the ends
    float v = std::sin(2 * 3.14159265f * frequency * t) * volume * fade;
    clip->samples[2 * i] = clip->samples[2 * i + 1] = v;
  }
  return clip;
}

AudioMixer::VoiceId AudioMixer::Play(AudioClipPtr clip, float volume, bool loop) {
  if (!clip || clip->samples.empty()) return 0;
  Mixer& m = M();
  if (!OpenDevice(m)) return 0;
  // SDL holds the device lock while it runs Mix, which then takes the mutex. Taking them in the
  // same order here avoids a deadlock.
  SDL_LockAudioDevice(m.device);
  VoiceId id;
  {
    std::lock_guard lock(m.mutex);
    id = m.nextId++;
    m.voices.push_back({id, std::move(clip), 0, volume, loop});
  }
  SDL_UnlockAudioDevice(m.device);
  return id;
}

// An id that is 0 or already finished matches nothing. Mix holds the mutex for its whole pass, so
// the voice is not mixed after this returns.
void AudioMixer::Stop(VoiceId id) {
  Mixer& m = M();
  std::lock_guard lock(m.mutex);
  std::erase_if(m.voices, [id](const Voice& v) { return v.id == id; });
}

bool AudioMixer::IsPlaying(VoiceId id) {
  if (id == 0) return false;
  Mixer& m = M();
  std::lock_guard lock(m.mutex);
  return std::any_of(m.voices.begin(), m.voices.end(), [id](const Voice& v) { return v.id == id; });
}

bool AudioMixer::hasDevice() { return M().device != 0; }

// SDL counts subsystem inits, so the quit below undoes only this probe's and leaves a device
// opened by Play running.
bool AudioMixer::HasSoundCard() {
  EnsureSdlQuitAtExit();
  std::lock_guard lock(SdlSubsystemMutex());
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  const char* driver = SDL_GetCurrentAudioDriver();
  const std::string name = driver ? driver : "";
  bool real = !name.empty() && name != "dummy" && name != "disk" && SDL_GetNumAudioDevices(0) > 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return real;
}

}  // namespace engine
