/*
 * Parses into a local colour first, so a failed parse leaves the image as it was.
 */
#include "ui/framework/color_change.h"

#include "engine/render/color.h"

void ColorChange::ChangeColor(std::string_view color) {
  engine::Image* image = _image.get();
  if (!image) return;
  engine::Color parsed;
  if (engine::ColorUtility::TryParseHtmlString(color, parsed)) image->color = parsed;
}
