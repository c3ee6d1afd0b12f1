// ReadAloudSwitch: on a settings switch, shows and stores whether the current profile hears its
// questions read aloud (SpeakQuestion's preference). The switch's onValueChanged calls Changed; the
// choice is stored at once.
#pragma once
#include "engine/scene/component.h"

class ReadAloudSwitch : public engine::ComponentT<ReadAloudSwitch> {
 public:
  void Changed(bool on);

 protected:
  void OnEnable() override;
};
