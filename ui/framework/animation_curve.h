// The app's curves (the progress fill's `AnimationCurve`) are the player's curve type.
#pragma once
#include "engine/ui/animation_curve.h"

using engine::AnimationCurve;
using engine::Keyframe;
