// UserIcon: one profile's entry on the main menu: the nick of the profile it stands for and the marker
// shown while that profile is current.
#pragma once
#include <string>

#include "engine/scene/ref.h"

namespace engine {
class Image;
}

struct UserIcon {
  std::string userName;
  engine::Ref<engine::Image> icon;
};
