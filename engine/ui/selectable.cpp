/*
 * Works out which state a control is in and shows it on its target graphic. Pointer events only
 * record the press; ApplyTransition() later combines it with interactability and selection, so
 * changes made elsewhere, such as on an enclosing CanvasGroup, show without a notification.
 */
#include "engine/ui/selectable.h"

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace engine {

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

// Walks from the control's own object to the root; a single enabled group with interaction off is
// enough to block it.
bool Selectable::IsInteractable() const {
  if (!interactable) return false;
  for (const Object* o = &gameObject(); o; o = o->parent()) {
    for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
      if (g->enabled() && !g->interactable) return false;
    }
  }
  return true;
}

bool Selectable::isSelected() const { return EventSystem::currentSelectedGameObject() == &gameObject(); }

Image* Selectable::image() const { return dynamic_cast<Image*>(targetGraphic.get()); }

void Selectable::OnPointerDown(PointerEventData&) {
  if (IsInteractable()) SetPressed(true);
}

// Releases without asking IsInteractable(), or a control switched off while held would stay
// pressed.
void Selectable::OnPointerUp(PointerEventData&) { SetPressed(false); }

// Undoes the tint and swapped picture, since the graphic is a separate component that may go on
// being drawn.
void Selectable::OnDisable() {
  SetPressed(false);
  if (Graphic* g = targetGraphic.get()) g->stateTint = Color::white();
  if (Image* i = image(); i && transition == Transition::SpriteSwap) i->overrideSprite.reset();
}

void Selectable::ApplyTransition() {
  Graphic* g = targetGraphic.get();
  if (!g) return;
  enum { Normal, Pressed, Selected, Disabled } state = Normal;
  // The order sets the priority: a control that is both pressed and selected shows as pressed.
  if (!IsInteractable()) state = Disabled;
  else if (m_pressed) state = Pressed;
  else if (isSelected()) state = Selected;
  if (transition == Transition::ColorTint) {
    switch (state) {
      case Normal: g->stateTint = colors.normalColor; break;
      case Pressed: g->stateTint = colors.pressedColor; break;
      case Selected: g->stateTint = colors.selectedColor; break;
      case Disabled: g->stateTint = colors.disabledColor; break;
    }
  } else if (transition == Transition::SpriteSwap) {
    // Clears a tint left from an earlier ColorTint setting, which would otherwise colour the
    // swapped picture.
    g->stateTint = Color::white();
    if (Image* i = image()) {
      switch (state) {
        case Normal: i->overrideSprite.reset(); break;
        case Pressed: i->overrideSprite = spriteState.pressedSprite; break;
        case Selected: i->overrideSprite = spriteState.selectedSprite; break;
        case Disabled: i->overrideSprite = spriteState.disabledSprite; break;
      }
    }
  } else {
    g->stateTint = Color::white();
  }
}

}  // namespace engine
