#include "ui/settings/private_policy.h"

#include "engine/platform/url_opener.h"
#include "engine/ui/button.h"

void PrivatePolicy::Awake() {
  engine::Button* button = _btn.get();
  if (!button) return;
  // A code binding: a copied page's component adds its own when it is created.
  engine::Ref<PrivatePolicy> self(this);
  button->onClick.AddListener([self] {
    if (PrivatePolicy* p = self.get()) p->OpenUrl(p->_policyUrl);
  });
}

void PrivatePolicy::OpenUrl(const std::string& url) { engine::UrlOpener::Open(url); }
