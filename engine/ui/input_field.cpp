#include "engine/ui/input_field.h"

#include "engine/platform/on_screen_keyboard.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {
namespace {
// Splits UTF-8 into code points (invalid bytes are dropped).
std::vector<std::pair<char32_t, std::string>> CodePoints(const std::string& s) {
  std::vector<std::pair<char32_t, std::string>> out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) {
      ++i;
      continue;
    }
    char32_t cp = n == 1 ? c : (c & (0x7f >> n));
    for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
    out.push_back({cp, s.substr(i, n)});
    i += n;
  }
  return out;
}
// The fields being edited, for their front-rendering objects.
std::vector<Ref<InputField>>& Editing() {
  static std::vector<Ref<InputField>> fields;
  return fields;
}

void StopEditing(const InputField* field) {
  std::erase_if(Editing(), [field](const Ref<InputField>& f) { return !f || f.get() == field; });
}
}  // namespace

std::vector<RectTransform*> InputField::ActiveFrontRenderers() {
  std::vector<RectTransform*> out;
  for (const Ref<InputField>& ref : Editing()) {
    InputField* f = ref.get();
    if (!f || !f->m_focused) continue;
    RectTransform* front = f->frontRenderer.get();
    if (!front && f->textComponent) front = f->textComponent->GetComponent<RectTransform>();
    if (front) out.push_back(front);
  }
  return out;
}

void InputField::SetText(std::string text) {
  if (text == m_text) return;
  m_text = std::move(text);
  Refresh();
  onValueChanged.Invoke(m_text);
}

void InputField::SetTextWithoutNotify(std::string text) {
  m_text = std::move(text);
  Refresh();
}

bool InputField::Accepts(char32_t c) const {
  if (c < 0x20 || c == 0x7f) return false;
  switch (contentType) {
    case ContentType::Standard: return true;
    case ContentType::IntegerNumber: return (c >= '0' && c <= '9') || (c == '-' && m_text.empty());
    case ContentType::DecimalNumber:
      return (c >= '0' && c <= '9') || (c == '-' && m_text.empty()) ||
             ((c == '.' || c == ',') && m_text.find_first_of(".,") == std::string::npos);
    case ContentType::Alphanumeric: return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  }
  return false;
}

void InputField::OnTextInput(const std::string& utf8) {
  if (!m_focused || !IsInteractable()) return;
  std::string next = m_text;
  size_t count = CodePoints(next).size();
  for (auto& [cp, bytes] : CodePoints(utf8)) {
    if (characterLimit > 0 && static_cast<int>(count) >= characterLimit) break;
    // Filters judge against the text typed so far.
    std::swap(next, m_text);
    bool ok = Accepts(cp);
    std::swap(next, m_text);
    if (!ok) continue;
    next += bytes;
    ++count;
  }
  SetText(std::move(next));
}

void InputField::OnBackspace() {
  if (!m_focused || m_text.empty()) return;
  auto cps = CodePoints(m_text);
  std::string next;
  for (size_t i = 0; i + 1 < cps.size(); ++i) next += cps[i].second;
  SetText(std::move(next));
}

void InputField::OnSubmit() { EndEdit(EndEditReason::Submitted); }

void InputField::OnSelect() {
  if (!IsInteractable()) return;
  m_focused = true;
  // Known as edited before the keyboard reports its height, so listeners find its front renderer.
  StopEditing(this);
  Editing().emplace_back(this);
  OnScreenKeyboard::Open(m_text, contentType == ContentType::IntegerNumber   ? OnScreenKeyboard::Type::NumberPad
                                 : contentType == ContentType::DecimalNumber ? OnScreenKeyboard::Type::DecimalPad
                                                                             : OnScreenKeyboard::Type::Default);
  Refresh();
}

void InputField::OnDeselect() { EndEdit(EndEditReason::FocusLost); }

void InputField::DeactivateInputField() { EndEdit(EndEditReason::FocusLost); }

void InputField::EndEdit(EndEditReason reason) {
  if (!m_focused || m_ending) return;
  m_ending = true;
  m_focused = false;
  StopEditing(this);
  if (isSelected()) EventSystem::SetSelectedGameObject(nullptr);
  if (OnScreenKeyboard::visible()) OnScreenKeyboard::Current()->Hide();
  Refresh();
  m_ending = false;
  std::string text = m_text;
  onEndEdit.Invoke(text);
  onEndEditReason.Invoke(text, reason);
}

void InputField::OnDisable() {
  EndEdit(EndEditReason::FocusLost);
  Selectable::OnDisable();
}

void InputField::OnDestroy() { StopEditing(this); }

void InputField::Update() {
  // The app (or the user) closed the keyboard while this field was being edited.
  if (m_focused && !OnScreenKeyboard::visible()) EndEdit(EndEditReason::KeyboardClosed);
}

void InputField::Refresh() {
  if (Text* t = textComponent.get()) t->text = m_focused ? m_text + "|" : m_text;
  if (Graphic* p = placeholder.get()) p->canvasAlpha = m_text.empty() && !m_focused ? 1.f : 0.f;
}

}  // namespace engine
