// PageScroller: lifts a page's content when the on-screen keyboard would cover the text field being
// edited, and puts it back (to the position recorded when it was created) when the keyboard closes,
// when the page is left, or when a field bound to OnEndEditHandler ends its edit. It listens only while
// enabled, so only the shown page reacts to the keyboard. Positions are world positions of a
// screen-space canvas (pixels from the bottom), so they compare directly with the keyboard height.
#pragma once
#include <string>

#include "engine/render/geometry.h"
#include "engine/scene/component.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "ui/framework/page.h"

class PageScroller : public engine::ComponentT<PageScroller> {
 public:
  engine::Ref<Page> _page;
  engine::Ref<engine::RectTransform> _pageContent;
  float _additionalOffset = 1.0f;
  engine::Vector3 _pageLocalPos;

  void OnKeyboardGeightChangedHandler(int keyboardHeight);
  void OnChangePageHandler(std::string nextPage, AnimationDirection animDirection);
  void OnEndEditHandler(std::string s, engine::InputField::EndEditReason reason);
  void ScrollBack();
  void ScrollUp(int keyboardHeight);

  void VisitRefs(engine::RefVisitor& v) override {
    v(_page);
    v(_pageContent);
  }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Raise(float worldBy, float localBy);
};
