// I18NSwap: the body shared by the components that put one per-language value on an element of their
// object (I18NImage: an image's picture, I18NSprite: a sprite renderer's sprite, I18NAudioSource: an
// audio source's clip). On first activation it finds the element and, when the scene left the default
// empty, takes the element's value as the default; from then on it follows the translation service's
// language: the entry of the language, or the default for a language without one. With no entries the
// element is never changed. A copy (a copied page) keeps the state and makes its own subscription.
//
// The derived class holds the named scene fields and says what is swapped:
//   static constexpr auto kTargetValue = &Element::field;   // the element's value
//   static constexpr auto kEntryValue = &Entry::field;      // an entry's value
//   static constexpr auto kDefault = &Derived::_defaultX;   // the default
//   static constexpr auto kEntries = &Derived::_xs;         // the per-language entries
#pragma once
#include "engine/runtime/connection.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "localisation/i18n.h"
#include "localisation/i18n_language_entries.h"
#include "localisation/language_code.h"

template <class Derived, class Element, class Entry>
class I18NSwap : public engine::ComponentT<Derived> {
 public:
  void VisitRefs(engine::RefVisitor& v) override { v(m_element); }

 protected:
  // Puts the value for `language` on the element.
  void Swap(LanguageCode language) {
    Derived& self = static_cast<Derived&>(*this);
    Element* element = m_element.get();
    const auto& entries = self.*Derived::kEntries;
    if (!element || entries.empty()) return;
    const Entry* entry = i18n_entries::Find(entries, language);
    element->*Derived::kTargetValue = entry ? entry->*Derived::kEntryValue : self.*Derived::kDefault;
  }

  void OnEnable() override {
    if (!m_initialized) {
      m_element = this->template GetComponent<Element>();
      auto& defaultValue = static_cast<Derived&>(*this).*Derived::kDefault;
      if (!defaultValue && m_element) defaultValue = m_element.get()->*Derived::kTargetValue;
      m_initialized = true;
    }
    if (!m_languageChanged) m_languageChanged = I18N::OnLanguageChanged.Connect(this, &I18NSwap::_onLanguageChanged);
    Swap(i18n_entries::CurrentLanguage());
  }
  void OnDestroy() override { m_languageChanged.Reset(); }

 private:
  void _onLanguageChanged(LanguageCode newLang) { Swap(newLang); }

  engine::Ref<Element> m_element;
  bool m_initialized = false;
  engine::Connection m_languageChanged;
};
