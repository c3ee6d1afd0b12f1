#include "engine/platform/speech_output.h"

#include <espeak-ng/speak_lib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/runtime/log.h"
#include "engine/runtime/main_thread.h"
#include "engine/runtime/shared_library.h"

namespace engine {
namespace {

// espeak-ng keeps one global state: every use of it holds this lock.
std::mutex& EspeakLock() {
  static auto* m = new std::mutex();
  return *m;
}

struct Capture {
  std::vector<short> samples;
  const std::atomic<uint64_t>* generation = nullptr;  // cancel when it moves past `mine`
  uint64_t mine = 0;
};

int OnSamples(short* wav, int count, espeak_EVENT* events) {
  auto* capture = events ? static_cast<Capture*>(events->user_data) : nullptr;
  if (!capture) return 0;
  if (capture->generation && capture->generation->load() != capture->mine) return 1;  // cancelled
  if (wav && count > 0) capture->samples.insert(capture->samples.end(), wav, wav + count);
  return 0;
}

// espeak-ng is loaded when the first text is spoken, not with the program: the start does not need it
// (nor the audio libraries it links). The entry points used, set by EnsureEspeak.
constexpr const char* kEspeakSoname = "libespeak-ng.so.1";
struct Espeak {
  decltype(&::espeak_Initialize) initialize = nullptr;
  decltype(&::espeak_SetSynthCallback) setSynthCallback = nullptr;
  decltype(&::espeak_SetVoiceByName) setVoiceByName = nullptr;
  decltype(&::espeak_Synth) synth = nullptr;
} espeak;

// Rate of espeak-ng's output, 0 when it could not be set up. Called with the lock held.
int EnsureEspeak(std::string* error) {
  static int rate = -1;
  static std::string failure;
  if (rate < 0) {
    rate = 0;
    void* h = SharedLibrary::Open(kEspeakSoname, failure);
    const bool found =
        h && (SharedLibrary::Find(h, kEspeakSoname, "espeak_Initialize", espeak.initialize, failure) &
              SharedLibrary::Find(h, kEspeakSoname, "espeak_SetSynthCallback", espeak.setSynthCallback, failure) &
              SharedLibrary::Find(h, kEspeakSoname, "espeak_SetVoiceByName", espeak.setVoiceByName, failure) &
              SharedLibrary::Find(h, kEspeakSoname, "espeak_Synth", espeak.synth, failure));
    if (found) {
      rate = espeak.initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
      if (rate <= 0) {
        rate = 0;
        failure = "espeak-ng could not start (is espeak-ng-data installed?)";
      } else {
        espeak.setSynthCallback(OnSamples);
      }
    }
  }
  if (rate == 0 && error) *error = failure;
  return rate;
}

// Mono 16-bit at `rate` to the mixer's interleaved stereo float, by linear interpolation.
AudioClipPtr ToClip(const std::vector<short>& mono, int rate, const std::string& name) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  if (mono.empty() || rate <= 0) return clip;
  const double step = static_cast<double>(rate) / AudioClip::kRate;
  const size_t frames = static_cast<size_t>(static_cast<double>(mono.size()) / step);
  clip->samples.resize(frames * 2);
  for (size_t i = 0; i < frames; ++i) {
    double at = static_cast<double>(i) * step;
    size_t k = static_cast<size_t>(at);
    double f = at - static_cast<double>(k);
    float a = mono[std::min(k, mono.size() - 1)] / 32768.f;
    float b = mono[std::min(k + 1, mono.size() - 1)] / 32768.f;
    float v = static_cast<float>(a + (b - a) * f);
    clip->samples[2 * i] = clip->samples[2 * i + 1] = v;
  }
  return clip;
}

AudioClipPtr SynthesiseLocked(const std::string& voice, const std::string& text, Capture& capture, std::string* error) {
  int rate = EnsureEspeak(error);
  if (rate == 0) return nullptr;
  if (espeak.setVoiceByName(voice.c_str()) != EE_OK) {
    if (error) *error = "no espeak-ng voice \"" + voice + "\"";
    return nullptr;
  }
  espeak_ERROR result =
      espeak.synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, &capture);
  if (result != EE_OK) {
    if (error) *error = "espeak-ng could not say \"" + text + "\"";
    return nullptr;
  }
  return ToClip(capture.samples, rate, "speech:" + voice);
}

struct Job {
  std::string voice;
  std::string text;
  uint64_t generation = 0;
};

// The worker and what it shares with the main thread. Never destroyed: the worker may still run at exit.
struct Speaker {
  std::mutex mutex;
  std::condition_variable wake;
  std::optional<Job> job;  // the latest request only; an older one is dropped
  std::atomic<uint64_t> generation{0};
  std::atomic<uint64_t> started{0};
  bool busy = false;              // a job is being synthesised or its clip is on its way to the main thread
  AudioMixer::VoiceId voice = 0;  // main thread only
  bool running = false;

  void Run() {
    // Below the frame loop: on a busy machine synthesis waits rather than a frame.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
    for (;;) {
      Job next;
      {
        std::unique_lock lock(mutex);
        wake.wait(lock, [this] { return job.has_value(); });
        next = std::move(*job);
        job.reset();
      }
      Capture capture;
      capture.generation = &generation;
      capture.mine = next.generation;
      std::string error;
      AudioClipPtr clip;
      {
        std::lock_guard lock(EspeakLock());
        clip = SynthesiseLocked(next.voice, next.text, capture, &error);
      }
      uint64_t gen = next.generation;
      MainThread::Post([this, clip, error, gen] { Deliver(clip, error, gen); });
    }
  }

  // Main thread: plays the clip unless it was stopped or overtaken meanwhile.
  void Deliver(const AudioClipPtr& clip, const std::string& error, uint64_t gen) {
    if (gen != generation.load()) return;
    busy = false;
    if (!clip) {
      Debug::LogWarning("Speech: " + error);
      return;
    }
    voice = AudioMixer::Play(clip, 1.f, false);
    started.fetch_add(1);
  }
};

Speaker& S() {
  static auto* s = new Speaker();
  return *s;
}

}  // namespace

AudioClipPtr SpeechOutput::Synthesise(const std::string& voice, const std::string& text, std::string* error) {
  Capture capture;
  std::lock_guard lock(EspeakLock());
  return SynthesiseLocked(voice, text, capture, error);
}

uint64_t SpeechOutput::Speak(const std::string& voice, const std::string& text) {
  Speaker& s = S();
  AudioMixer::Stop(s.voice);
  s.voice = 0;
  uint64_t gen = s.generation.fetch_add(1) + 1;
  s.busy = true;
  Debug::Log("Speech: saying \"" + text + "\" (" + voice + ")");
  {
    std::lock_guard lock(s.mutex);
    s.job = Job{voice, text, gen};
    if (!s.running) {
      s.running = true;
      std::thread([&s] { s.Run(); }).detach();
    }
  }
  s.wake.notify_one();
  return gen;
}

void SpeechOutput::Stop() {
  Speaker& s = S();
  if (!IsSpeaking()) return;
  s.generation.fetch_add(1);
  {
    std::lock_guard lock(s.mutex);
    s.job.reset();
  }
  AudioMixer::Stop(s.voice);
  s.voice = 0;
  s.busy = false;
  Debug::Log("Speech: stopped");
}

void SpeechOutput::Stop(uint64_t ticket) {
  if (ticket == S().generation.load()) Stop();
}

bool SpeechOutput::IsSpeaking() {
  Speaker& s = S();
  return s.busy || AudioMixer::IsPlaying(s.voice);
}

uint64_t SpeechOutput::StartedCount() { return S().started.load(); }

}  // namespace engine
