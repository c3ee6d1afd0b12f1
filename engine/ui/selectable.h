// Selectable: the base of controls (Button, Toggle, Slider, Scrollbar, InputField). It can be
// interactable or not (also switched off by an enclosing CanvasGroup), knows when it is pressed and
// selected, and shows its state on its target graphic by a colour tint or by state pictures (sprite
// swap), applied each frame after the per-frame steps. The tint multiplies the graphic's colour without
// changing it.
#pragma once
#include "engine/render/color.h"
#include "engine/render/picture_tools.h"
#include "engine/scene/component.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"

namespace engine {

class Image;

class Selectable : public ComponentT<Selectable>, public PointerHandler {
 public:
  enum class Transition { None, ColorTint, SpriteSwap };
  struct ColorBlock {
    Tracked<Color> normalColor{Color(1, 1, 1, 1)};
    Tracked<Color> highlightedColor{Color(0.96f, 0.96f, 0.96f, 1)};
    Tracked<Color> pressedColor{Color(0.78f, 0.78f, 0.78f, 1)};
    Tracked<Color> selectedColor{Color(0.96f, 0.96f, 0.96f, 1)};
    Tracked<Color> disabledColor{Color(0.78f, 0.78f, 0.78f, 0.5f)};
  };
  struct SpriteState {
    Tracked<PicturePtr> highlightedSprite, pressedSprite, selectedSprite, disabledSprite;
  };

  Tracked<bool> interactable = true;
  Tracked<Transition> transition = Transition::ColorTint;
  ColorBlock colors;
  SpriteState spriteState;
  Tracked<Ref<Graphic>> targetGraphic;  // defaults to the graphic on the same object

  // Interactable and not under a CanvasGroup that switches interaction off.
  bool IsInteractable() const;
  bool isPressed() const { return m_pressed; }
  bool isSelected() const;
  Image* image() const;

  unsigned pointerEvents() const override { return kDown | kUp; }
  void OnPointerDown(PointerEventData&) override;
  void OnPointerUp(PointerEventData&) override;
  virtual void OnSelect() {}
  virtual void OnDeselect() {}

  void VisitRefs(RefVisitor& v) override { v(targetGraphic.Edit()); }
  // Shows the present state on the target graphic (run by the player before drawing).
  void ApplyTransition();

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  void SetPressed(bool pressed) {
    if (m_pressed == pressed) return;
    m_pressed = pressed;
    UiRevision::Bump();
  }
  bool m_pressed = false;
};

}  // namespace engine
