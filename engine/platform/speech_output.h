// Spoken text through espeak-ng: a text and a voice name go in, PCM comes out and plays through the
// AudioMixer beside the other sounds. Speak and Stop are called on the main thread; synthesis runs on
// one worker thread and the finished clip is handed back through the main-thread queue, which starts
// it. Speaking again or stopping cancels what is being synthesised or played. The engine knows no
// languages: the caller names the voice (an espeak-ng voice such as "en", "de" or "cmn").
#pragma once
#include <cstdint>
#include <string>

#include "engine/platform/audio_mixer.h"

namespace engine {

class SpeechOutput {
 public:
  // Synthesises the text with the voice, blocking, into a clip in the mixer's format. Null (and the
  // reason in *error) when espeak-ng or the voice is missing. Thread-safe; not for the main thread.
  static AudioClipPtr Synthesise(const std::string& voice, const std::string& text, std::string* error = nullptr);

  // Says the text: stops what is being said, then synthesises on the worker and plays the result.
  // Returns a ticket for Stop.
  static uint64_t Speak(const std::string& voice, const std::string& text);
  // Stops what is being synthesised or said (nothing when nothing is).
  static void Stop();
  // Stops the text of this ticket only: a later Speak has already replaced it otherwise.
  static void Stop(uint64_t ticket);
  // Whether a text is being synthesised or played.
  static bool IsSpeaking();
  // Speak calls whose clip has reached the mixer so far (tests and benchmarks wait on it).
  static uint64_t StartedCount();
};

}  // namespace engine
