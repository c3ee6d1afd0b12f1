// I18NSounds: the sound clip a localised audio source plays in one language (scene data).
#pragma once
#include "localisation/language_code.h"
#include "engine/platform/audio_mixer.h"

struct I18NSounds {
  LanguageCode language = LanguageCode::EN;
  engine::AudioClipPtr clip;
};
