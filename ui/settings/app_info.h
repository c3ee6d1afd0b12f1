// AppInfo: the about page "APPINFO": what the app is, its version and the privacy-policy link. Its
// back goes to the page it was opened from.
#pragma once
#include "ui/framework/page.h"

class AppInfo : public engine::ComponentT<AppInfo, Page> {
 public:
  void BackBtn() override { ChangePage(previousPage, AnimationDirection::RIGHT); }
};
