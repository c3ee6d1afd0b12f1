// I18NTextMesh: the localised text of a 3-D text mesh. Like I18NText, without the "||" suffix; a
// language's custom alignment is applied directly as the mesh's left, centre or right alignment. On
// this player a text mesh is drawn with its font directly, so the font is also its material: a font
// change sets both at once.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "localisation/language_code.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/sprite_renderer.h"
#include "localisation/i18n_fonts.h"
#include "localisation/i18n_text_common.h"

class I18NTextMesh : public engine::ComponentT<I18NTextMesh> {
 public:
  void UpdateText(const std::string& translationText);
  void updateTranslation(bool invalidateKey);
  void SetParam(const std::string& value, int index);

  void SetParams(std::vector<std::string> params) { _params = std::move(params); }
  void SetDontOverwrite(bool dontOverwrite) { _dontOverwrite = dontOverwrite; }
  const std::string& key() const { return _key; }

  void _updateTranslation();
  void _changeFont(const std::optional<I18NFonts>& f);

  void VisitRefs(engine::RefVisitor& v) override {
    v(_text);
    v(_renderer);
  }

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void _init();
  void _onLanguageChanged(LanguageCode) { _updateTranslation(); }
  void _onFontChanged(const std::optional<I18NFonts>& newFont) { _changeFont(newFont); }
  bool TakeKey(const std::string& key);
  std::string Describe() const;

  std::string _key;
  engine::Ref<engine::TextMesh> _text;
  engine::Ref<engine::TextMesh> _renderer;  // draws the mesh; its font is the material
  bool _initialized = false;
  bool _isValidKey = false;
  std::string _defaultFont;
  float _defaultLineSpacing = 1.0f;
  int32_t _defaultFontSize = 0;
  engine::TextAlignment _defaultAlignment = engine::TextAlignment::Center;
  bool _dontOverwrite = false;
  std::vector<std::string> _params;
  i18n_text::Handlers<I18NTextMesh> m_handlers{&I18NTextMesh::_onLanguageChanged, &I18NTextMesh::_onFontChanged};
};
