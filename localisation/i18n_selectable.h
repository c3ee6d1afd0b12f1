// I18NSelectable: swaps a button's pictures per language: the image's picture and the button's
// highlighted, pressed and disabled state pictures (the selected-state picture is cleared). Defaults
// left empty in the scene are taken from the elements on first activation; a language without an entry
// shows the defaults; with no entries nothing is changed.
#pragma once
#include <vector>

#include "localisation/language_code.h"
#include "engine/runtime/connection.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "localisation/i18n_selectables.h"

class I18NSelectable : public engine::ComponentT<I18NSelectable> {
 public:
  engine::PicturePtr _defaultSprite;
  engine::PicturePtr _defaultHighlightedSprite;
  engine::PicturePtr _defaultPressedSprite;
  engine::PicturePtr _defaultDisabledSprite;
  std::vector<I18NSelectables> _sprites;

  void UpdateSprites(LanguageCode language);
  void VisitRefs(engine::RefVisitor& v) override {
    v(_image);
    v(_button);
  }

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void _onLanguageChanged(LanguageCode newLang) { UpdateSprites(newLang); }

  engine::Ref<engine::Image> _image;
  engine::Ref<engine::Button> _button;
  bool _initialized = false;
  // _onLanguageChanged on the language event, from the first activation; a copy makes its own.
  engine::Connection m_languageChanged;
};
