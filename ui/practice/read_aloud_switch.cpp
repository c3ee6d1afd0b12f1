#include "ui/practice/read_aloud_switch.h"

#include "engine/scene/object.h"
#include "engine/ui/toggle.h"
#include "ui/practice/speak_question.h"

void ReadAloudSwitch::OnEnable() {
  // The profile may have changed since the page was last shown.
  if (auto* toggle = GetComponent<engine::Toggle>()) toggle->SetIsOn(SpeakQuestion::ReadAloud());
}

void ReadAloudSwitch::Changed(bool on) { SpeakQuestion::SetReadAloud(on); }
