#include "engine/platform/speech_output.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/platform/audio_mixer.h"
#include "engine/runtime/log.h"
#include "engine/runtime/main_thread.h"
#include "engine/runtime/shared_library.h"

namespace engine {
namespace {

double Rms(const AudioClip& clip) {
  double sum = 0;
  for (float s : clip.samples) sum += static_cast<double>(s) * s;
  return clip.samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(clip.samples.size()));
}

// Drains the main-thread queue until the condition holds or five seconds pass.
template <class F>
bool DrainUntil(F done) {
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < end) {
    MainThread::Drain();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

class SpeechOutputTest : public ::testing::Test {
 protected:
  void SetUp() override { MainThread::Clear(); }
  void TearDown() override {
    SpeechOutput::Stop();
    // Let a cancelled job finish on the worker so that it posts nothing into the next test.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    MainThread::Clear();
  }
};

TEST_F(SpeechOutputTest, SynthesisesAudibleSpeechInTheMixersFormat) {
  std::string error;
  AudioClipPtr clip = SpeechOutput::Synthesise("en", "7 times 8", &error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->samples.size() % 2, 0u);
  EXPECT_GT(clip->length(), 0.5f);
  EXPECT_LT(clip->length(), 4.f);
  EXPECT_GT(Rms(*clip), 0.01);
  // Both channels carry the same voice.
  for (size_t i = 0; i + 1 < clip->samples.size(); i += 2) ASSERT_EQ(clip->samples[i], clip->samples[i + 1]);
}

TEST_F(SpeechOutputTest, AnUnknownVoiceIsAnErrorNotACrash) {
  std::string error;
  EXPECT_FALSE(SpeechOutput::Synthesise("no-such-voice", "7", &error));
  EXPECT_NE(error.find("no-such-voice"), std::string::npos);
  // The engine still works for the next request.
  EXPECT_TRUE(SpeechOutput::Synthesise("de", "7 mal 8"));
}

TEST_F(SpeechOutputTest, SpeakSynthesisesOnTheWorkerAndPlaysThroughTheMixer) {
  LogCapture log;
  uint64_t before = SpeechOutput::StartedCount();
  SpeechOutput::Speak("en", "7 times 8");
  EXPECT_TRUE(SpeechOutput::IsSpeaking());
  EXPECT_TRUE(log.Contains("Speech: saying \"7 times 8\" (en)"));
  ASSERT_TRUE(DrainUntil([&] { return SpeechOutput::StartedCount() > before; }));
  // A short sound played meanwhile mixes with the speech instead of cutting it off.
  AudioMixer::VoiceId tone = AudioMixer::Play(AudioClip::Tone(880, 0.2f), 1, false);
  if (AudioMixer::hasDevice()) {
    EXPECT_TRUE(AudioMixer::IsPlaying(tone));
    EXPECT_TRUE(SpeechOutput::IsSpeaking());
  }
  SpeechOutput::Stop();
  EXPECT_FALSE(SpeechOutput::IsSpeaking());
  EXPECT_TRUE(log.Contains("Speech: stopped"));
  if (AudioMixer::hasDevice()) {
    EXPECT_TRUE(AudioMixer::IsPlaying(tone));
  }
  AudioMixer::Stop(tone);
}

TEST_F(SpeechOutputTest, StopBeforeTheClipArrivesPlaysNothing) {
  uint64_t before = SpeechOutput::StartedCount();
  SpeechOutput::Speak("en", "seven times eight is fifty six");
  SpeechOutput::Stop();
  EXPECT_FALSE(SpeechOutput::IsSpeaking());
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  MainThread::Drain();
  EXPECT_EQ(SpeechOutput::StartedCount(), before);
  EXPECT_FALSE(SpeechOutput::IsSpeaking());
}

TEST_F(SpeechOutputTest, ANewTextReplacesTheOneBeingSaid) {
  LogCapture log;
  uint64_t before = SpeechOutput::StartedCount();
  SpeechOutput::Speak("en", "one");
  SpeechOutput::Speak("en", "two");
  ASSERT_TRUE(DrainUntil([&] { return SpeechOutput::StartedCount() > before; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  MainThread::Drain();
  EXPECT_EQ(SpeechOutput::StartedCount(), before + 1);  // only the second reached the mixer
  EXPECT_EQ(log.Count("Speech: stopped"), 0u);          // a replaced text is not a stop
}

TEST_F(SpeechOutputTest, AStaleTicketDoesNotStopTheTextThatReplacedIt) {
  uint64_t first = SpeechOutput::Speak("en", "one");
  uint64_t second = SpeechOutput::Speak("en", "two");
  SpeechOutput::Stop(first);  // the page of the first text hides after the next one has spoken
  EXPECT_TRUE(SpeechOutput::IsSpeaking());
  SpeechOutput::Stop(second);
  EXPECT_FALSE(SpeechOutput::IsSpeaking());
}

// espeak-ng is loaded at the first text; without its library speech is off with the reason and the
// program goes on. In a process of its own, as the library is looked for once.
TEST(SpeechOutputDeathTest, WithoutTheLibrarySpeechIsOffWithTheReason) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(([] {
                SharedLibrary::Replace("libespeak-ng.so.1", "/nonexistent/libespeak-ng.so.1");
                std::string error;
                const bool off = SpeechOutput::Synthesise("en", "two", &error) == nullptr;
                std::fprintf(stderr, "[%s]\n", error.c_str());
                std::_Exit(off ? 0 : 1);
              }()),
              ::testing::ExitedWithCode(0), "\\[cannot load /nonexistent/libespeak-ng.so.1: .*\\]");
}

TEST(AudioMixerSoundCard, TheDummyDriverIsNoSoundCard) {
  const char* before = getenv("SDL_AUDIODRIVER");
  std::string saved = before ? before : "";
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  EXPECT_FALSE(AudioMixer::HasSoundCard());
  if (before) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace engine
