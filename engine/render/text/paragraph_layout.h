// One paragraph of a layout: bidirectional runs (ICU ubidi), script runs, a face per character
// (FacePicker), shaping widths, and lines broken at ICU's line-break opportunities (a word wider than
// the line is cut between grapheme clusters), each line's runs in visual order.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/text/face_picker.h"
#include "engine/render/text/layout.h"

namespace engine::text {

// Appends the lines of source[begin, end) (not yet placed horizontally in the block) to `out` and the
// faces they use to `usedFaces`. An empty paragraph gives one empty line.
void LayOutParagraph(std::string_view source, size_t begin, size_t end, const LayoutOptions& options, FacePicker& picker,
                     const std::string& language, std::vector<Line>& out, std::vector<Face*>& usedFaces);

}  // namespace engine::text
