// UiRevision: one process-wide counter that every change able to alter what the UI lays out or draws
// bumps: the tracked fields of UI components (Tracked<T>), an object's active flag, parent, sibling
// order and components, a component's enabled flag, destruction, the selected object, the language,
// delivered input. A backend that saw the same revision at its last frame (and the same screen) skips
// layout and the draw list: nothing it could draw has changed. A bump too many costs one frame that
// turns out unchanged; a bump missed would freeze the screen, so marks are coarse.
#pragma once
#include <cstdint>

namespace engine {

namespace UiRevision {
namespace detail {
inline uint64_t g_revision = 1;
}  // namespace detail

// Main thread only, as the scene is.
inline void Bump() { ++detail::g_revision; }
inline uint64_t Current() { return detail::g_revision; }
}  // namespace UiRevision

}  // namespace engine
