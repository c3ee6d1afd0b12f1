// I18NText: keeps a text element in the current language (see I18NTextBase). A key followed by "||"
// and a suffix shows the translation followed by that suffix; a language's custom alignment keeps the
// element's vertical anchor and takes the language's side.
#pragma once
#include "engine/ui/text.h"
#include "localisation/i18n_text_base.h"

class I18NText : public I18NTextBase<I18NText, engine::Text, engine::TextAnchor, engine::TextAnchor::UpperLeft> {
 public:
  static constexpr const char* kTypeName = "I18NText";
  static constexpr bool kTakesSuffix = true;

  engine::TextAnchor _getAnchorFromAlignment(HorizontalAlignment alignment) const;
  engine::TextAnchor AlignmentFor(HorizontalAlignment alignment) const { return _getAnchorFromAlignment(alignment); }
  static engine::TextAnchor Mirrored(engine::TextAnchor anchor);
};
