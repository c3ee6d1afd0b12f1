// Languages: the language screen "JĘZYKI". One button per language with a checkmark; the current
// language's checkmark is shown. Choosing a language switches the whole app to it at once through the
// translation service (the controller stores it in the current profile). The list opens scrolled so
// that the current language's row is in view. The back key closes the more-apps pop-up when it is
// open, otherwise returns to the main menu.
#pragma once
#include <string>
#include <vector>

#include "engine/runtime/routine.h"
#include "engine/ui/scroll_rect.h"
#include "localisation/language_checkmark.h"
#include "ui/framework/page.h"

class Languages : public engine::ComponentT<Languages, Page> {
 public:
  std::vector<LanguageCheckmark> checkmarks;
  engine::Ref<engine::Object> moreApps;  // the more-apps pop-up on this page (may be absent)
  engine::Ref<engine::ScrollRect> list;  // the scrolling list of the rows (may be absent)

  // Bound to each language button with its code name ("PL"). A string that is no code name leaves the
  // language unchanged and no checkmark shown.
  void ChangeLanguage(std::string langCode);
  void ReturnBtn();
  void BackBtn() override;

  void VisitRefs(engine::RefVisitor& v) override {
    for (LanguageCheckmark& c : checkmarks) v(c.checkmark);
    v(moreApps);
    v(list);
  }

 protected:
  void OnEnable() override;

 private:
  void HideAll();
  void ShowFirst(LanguageCode code);
  // Centres the row of the shown checkmark in the list when it is not wholly in view.
  void ScrollToCurrent();
  engine::Routine ScrollWhenLaidOut();
};
