#include <gtest/gtest.h>

#include "engine/ui/audio_source.h"
#include "tests/support/ui_fixture.h"

using namespace engine;

namespace {

class AudioSourceTest : public uitest::UiFixture {};

// Tests run with SDL's dummy audio driver (or none at all): playing must work, or stay silent, never fail.
TEST_F(AudioSourceTest, PlaysOnAwakeAndOnAskingAndStopsWhenHidden) {
  AudioSource* src = nullptr;
  Load([&](Object* c) {
    src = c->AddComponent<AudioSource>();
    src->clip = AudioClip::Tone(440, 0.5f);
    src->playOnAwake = true;
  });
  Frame();
  EXPECT_EQ(src->playCount(), 1);
  EXPECT_EQ(src->isPlaying(), AudioMixer::hasDevice());
  src->Play();
  EXPECT_EQ(src->playCount(), 2);
  src->gameObject().SetActive(false);
  EXPECT_FALSE(src->isPlaying());
  src->gameObject().SetActive(true);
  EXPECT_EQ(src->playCount(), 2);  // play on awake is once
  src->clip = nullptr;
  src->Play();
  EXPECT_FALSE(src->isPlaying());
  EXPECT_NEAR(AudioClip::Tone(440, 0.5f)->length(), 0.5f, 1e-3);
}

}  // namespace
