/*
 * Keeps one flag that stays set, however many requests arrive, until Clear resets it.
 */
#include "engine/runtime/frame_requests.h"

namespace engine::FrameRequests {
namespace {
bool g_requested = false;
}  // namespace

void RequestNextFrame() { g_requested = true; }
bool Requested() { return g_requested; }
void Clear() { g_requested = false; }
}  // namespace engine::FrameRequests
