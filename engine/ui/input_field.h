// InputField: the stand-in for the phone's native text input field. Tapping it (while interactable)
// makes it the currently selected UI object and opens the player's on-screen keyboard (its number pad
// for whole-number fields); keys typed on the
// on-screen keyboard or the physical keyboard edit its text (filtered by contentType, cut at
// characterLimit). Enter, a tap elsewhere, or the keyboard being closed ends the edit: the keyboard
// closes and onEndEdit(text) is raised (onEndEditReason also says why). SetText changes the text from
// code (raising onValueChanged, not onEndEdit). The field shows its text in textComponent (with a caret
// while editing) and its placeholder while the text is empty; its background picture is the Image it
// targets (background()).
// Native fields draw the input being edited in front of the canvas through front-rendering objects.
// Here that is the element that shows the edited text: `frontRenderer` when set, else the text
// component's rectangle. While a field is being edited, ActiveFrontRenderers() lists it (fields
// without either report none, and callers use the field's own rectangle).
#pragma once
#include <string>
#include <vector>

#include "engine/ui/persistent_event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Text;
class RectTransform;

class InputField : public ComponentT<InputField, Selectable>, public TextInputHandler {
 public:
  enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric };
  enum class EndEditReason { Submitted, FocusLost, KeyboardClosed };

  PersistentEvent<std::string> onEndEdit;
  PersistentEvent<std::string, EndEditReason> onEndEditReason;
  PersistentEvent<std::string> onValueChanged;
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  Ref<RectTransform> frontRenderer;  // optional; see above
  ContentType contentType = ContentType::Standard;
  int characterLimit = 0;  // 0: no limit

  const std::string& text() const { return m_text; }
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);
  bool isFocused() const { return m_focused; }
  Image* background() const { return image(); }
  // Ends the edit as if focus was lost (no-op when not editing).
  void DeactivateInputField();
  // The front-rendering objects of the fields being edited, in the order their edits began.
  static std::vector<RectTransform*> ActiveFrontRenderers();

  unsigned pointerEvents() const override { return kDown | kUp | kClick; }
  void OnSelect() override;
  void OnDeselect() override;
  void OnTextInput(const std::string& utf8) override;
  void OnSubmit() override;
  void OnBackspace() override;

  void VisitRefs(RefVisitor& v) override {
    Selectable::VisitRefs(v);
    v(textComponent);
    v(placeholder);
    v(frontRenderer);
    onEndEdit.VisitRefs(v);
    onEndEditReason.VisitRefs(v);
    onValueChanged.VisitRefs(v);
  }

 protected:
  void OnEnable() override { Refresh(); }
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void EndEdit(EndEditReason reason);
  bool Accepts(char32_t c) const;
  void Refresh();
  std::string m_text;
  bool m_focused = false;
  bool m_ending = false;
};

}  // namespace engine
