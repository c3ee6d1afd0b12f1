// I18NTextBase: the body of the localised text components (I18NText on a text element, I18NTextMesh on
// a 3-D text mesh). The text written on the element in the scene is its translation key ("^key"); where
// the derived class takes a suffix, a key followed by "||" and a suffix shows the translation followed by
// that suffix. On its first activation it records the element's look (font, line spacing, size,
// alignment), registers with the translation service's language and font events, and from then on
// redraws on every activation and language change and applies the per-language font. Copies (pages
// copied by the switcher) keep the key and register their own handlers when first shown. Prepare() does
// the first activation's work ahead for a page not shown yet.
//
// The derived class says what differs:
//   static constexpr const char* kTypeName;     // in warnings: "<object> (<kTypeName>)"
//   static constexpr bool kTakesSuffix;         // whether "^key||suffix" is split
//   Alignment AlignmentFor(HorizontalAlignment) const;  // a language's custom alignment on the element
//   static Alignment Mirrored(Alignment);               // the alignment with left and right swapped
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "localisation/i18n.h"
#include "localisation/i18n_fonts.h"
#include "localisation/i18n_text_common.h"
#include "localisation/language_code.h"

template <class Derived, class Element, class Alignment, Alignment kInitialAlignment>
class I18NTextBase : public engine::ComponentT<Derived> {
 public:
  // Sets a new key without redrawing; callers follow it with updateTranslation(false).
  void UpdateText(const std::string& translationText) {
    if (!_text) _text = this->template GetComponent<Element>();
    _key = translationText;
    if (!translationText.empty() && !TakeKey(translationText)) {
      i18n_text::WarnKeyNotFound(Describe(), translationText);
      _isValidKey = false;
    }
    if (!_text) i18n_text::WarnTextNotFound(Describe());
  }
  // Redraws; with `invalidateKey` the key is taken afresh from the element's text first.
  void updateTranslation(bool invalidateKey) {
    if (invalidateKey) _isValidKey = false;
    _updateTranslation();
  }
  // Sets parameter `index` ("{index}" in the translation); the array is not grown and nothing is redrawn.
  void SetParam(const std::string& value, int index) { i18n_text::SetParam(_params, value, index, Describe()); }

  // Scene settings.
  void SetParams(std::vector<std::string> params) { _params = std::move(params); }
  void SetDontOverwrite(bool dontOverwrite) { _dontOverwrite = dontOverwrite; }
  void SetOverwriteAligment(bool overwrite) { _overwriteAligment = overwrite; }
  bool overwritesAligment() const { return _overwriteAligment; }
  // Set by a page laid out right to left (MirrorInRightToLeft): an element whose alignment the language
  // does not set swaps left and right, and keeps that side also for right-to-left letters.
  void SetMirrored(bool mirrored) {
    _mirrored = mirrored;
    if (!_initialized || _dontOverwrite) return;
    if (Element* text = _text.get()) ApplyMirror(*text);
  }
  bool mirrored() const { return _mirrored; }

  const std::string& key() const { return _key; }
  const std::string& staticText() const { return _staticText; }
  bool isValidKey() const { return _isValidKey; }
  bool initialized() const { return _initialized; }
  const std::vector<std::string>& params() const { return _params; }

  void _updateTranslation() {
    Element* text = _text.get();
    if (!text) return;
    if (!_isValidKey) {
      _key = text->text;
      TakeKey(_key);
    }
    if (!i18n_text::IsKey(_key)) return;
    if (I18N* service = I18N::instance()) text->text = service->getValue(_key, _params) + _staticText;
    if (_preparedUnshown) _preparedText = text->text.value();
  }
  void _changeFont(const std::optional<I18NFonts>& f) {
    if (_dontOverwrite) return;
    Element* text = _text.get();
    if (!text) return;
    i18n_text::ApplyFont(*text, f, _defaultFont, _defaultLineSpacing, _defaultFontSize, _defaultAlignment);
    if (f && f->customAlignment && _overwriteAligment) {
      text->alignment = static_cast<const Derived&>(*this).AlignmentFor(f->alignment);
    }
    ApplyMirror(*text);
  }

  // Whether Prepare would translate: the component has not been activated (nor prepared) yet.
  bool NeedsPreparing() const { return !_initialized; }
  // Does now what the first activation would (takes the key, applies the language's font, adds the
  // handlers, translates), for an element on a page not shown yet (see PagePreparer): its text laid
  // out ahead is then the one shown, and language changes meanwhile reach it. When something else
  // writes the element's text before the show, the show takes the key from it afresh.
  void Prepare() {
    if (_initialized) return;
    _init();
    _preparedUnshown = true;
    _updateTranslation();
    if (Element* text = _text.get()) _preparedText = text->text.value();
  }

  void VisitRefs(engine::RefVisitor& v) override { v(_text); }

 protected:
  void OnEnable() override {
    if (_preparedUnshown) {
      _preparedUnshown = false;
      Element* text = _text.get();
      if (text && text->text.value() != _preparedText) _isValidKey = false;  // written since: a new key
      _preparedText.clear();
    }
    if (!_initialized) _init();
    // A copy of an initialised component has its state but not yet its own handlers.
    if (!m_handlers.registered()) m_handlers.Add(this);
    _updateTranslation();
  }
  void OnDestroy() override { m_handlers.Remove(); }

  // The element's alignment when the component first looked at it.
  Alignment _defaultAlignment = kInitialAlignment;

 private:
  void _init() {
    _text = this->template GetComponent<Element>();
    Element* text = _text.get();
    if (text) {
      i18n_text::RecordLook(*text, _defaultFont, _defaultLineSpacing, _defaultFontSize, _defaultAlignment);
      if constexpr (kHasRightToLeftSide) _defaultRightToLeftAlignsRight = text->rightToLeftAlignsRight;
    }
    _key = text ? text->text.value() : std::string();
    _initialized = true;
    if (I18N* service = I18N::instance(); service && service->useCustomFonts()) _changeFont(service->customFont());
    m_handlers.Add(this);

    const std::string found = _key;
    if (!TakeKey(found)) {
      i18n_text::WarnKeyNotFound(Describe(), found);
      _isValidKey = false;
    }
    if (!text) i18n_text::WarnTextNotFound(Describe());
  }
  static constexpr bool kHasRightToLeftSide = requires(Element e) { e.rightToLeftAlignsRight = true; };
  void ApplyMirror(Element& text) const {
    if (_overwriteAligment) return;  // the language's alignment already reads its way
    text.alignment = _mirrored ? Derived::Mirrored(_defaultAlignment) : _defaultAlignment;
    if constexpr (kHasRightToLeftSide) text.rightToLeftAlignsRight = _mirrored ? false : _defaultRightToLeftAlignsRight;
  }
  void _onLanguageChanged(LanguageCode) { _updateTranslation(); }
  void _onFontChanged(const std::optional<I18NFonts>& newFont) { _changeFont(newFont); }
  // Takes `key` when it starts with "^" (splitting off a "||" suffix where the component takes one);
  // false otherwise.
  bool TakeKey(const std::string& key) {
    if (!i18n_text::IsKey(key)) return false;
    const size_t split = Derived::kTakesSuffix ? key.find("||") : std::string::npos;
    if (split == std::string::npos) {
      _key = key;
    } else {
      _key = key.substr(0, split);
      const std::string rest = key.substr(split + 2);
      _staticText = rest.substr(0, rest.find("||"));  // further parts are dropped
    }
    _isValidKey = true;
    return true;
  }
  std::string Describe() const { return this->gameObject().name() + " (" + Derived::kTypeName + ")"; }

  std::string _key;
  std::string _staticText;
  engine::Ref<Element> _text;
  bool _initialized = false;
  bool _isValidKey = false;
  bool _preparedUnshown = false;  // prepared, not activated yet
  std::string _preparedText;      // what the preparation and later translations wrote meanwhile
  std::string _defaultFont;
  float _defaultLineSpacing = 1.0f;
  int32_t _defaultFontSize = 0;
  bool _dontOverwrite = false;
  bool _overwriteAligment = true;
  bool _mirrored = false;
  bool _defaultRightToLeftAlignsRight = true;
  std::vector<std::string> _params;
  i18n_text::Handlers<I18NTextBase> m_handlers{&I18NTextBase::_onLanguageChanged, &I18NTextBase::_onFontChanged};
};
