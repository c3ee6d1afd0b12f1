// PrivatePolicy: makes a button open the app's privacy policy in the system's browser.
#pragma once
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Button;
}

class PrivatePolicy : public engine::ComponentT<PrivatePolicy> {
 public:
  engine::Ref<engine::Button> _btn;
  std::string _policyUrl;

  // Asks the platform to open `url` (only http, https and the store scheme are opened).
  void OpenUrl(const std::string& url);

  void VisitRefs(engine::RefVisitor& v) override { v(_btn); }

 protected:
  void Awake() override;
};
