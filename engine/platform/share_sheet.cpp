/*
 * Keeps the last shared text and a single timed notice in globals without a lock. ShareText stores
 * the text, tries the clipboard and raises a notice, which stays up until Advance has counted its
 * time down.
 */
#include "engine/platform/share_sheet.h"

#include <SDL.h>

#include "engine/runtime/frame_requests.h"
#include "engine/runtime/log.h"

namespace engine {
namespace {
std::string g_lastShared;
std::string g_notice;
float g_noticeLeft = 0;
}  // namespace

void ShareSheet::ShareText(std::string_view text) {
  g_lastShared = std::string(text);
  // SDL_SetClipboardText returns 0 on success; without SDL's video subsystem it is not called at
  // all.
  bool copied = SDL_WasInit(SDL_INIT_VIDEO) && SDL_SetClipboardText(g_lastShared.c_str()) == 0;
  Debug::Log("Shared text" + std::string(copied ? " (copied to the clipboard): " : ": ") + g_lastShared);
  PlatformNotice::Show(copied ? "Copied to the clipboard" : "Shared");
}

const std::string& ShareSheet::lastSharedText() { return g_lastShared; }
void ShareSheet::ClearForTests() { g_lastShared.clear(); }

void PlatformNotice::Show(std::string text, float seconds) {
  g_notice = std::move(text);
  g_noticeLeft = seconds;
}
const std::string& PlatformNotice::current() { return g_notice; }
// A notice of 2.5 seconds with steps of 0.5 is cleared by the fifth call.
void PlatformNotice::Advance(float dt) {
  if (g_notice.empty()) return;
  g_noticeLeft -= dt;
  if (g_noticeLeft <= 0) g_notice.clear();
  else FrameRequests::RequestNextFrame();  // the notice times out by frame time
}
void PlatformNotice::Clear() {
  g_notice.clear();
  g_noticeLeft = 0;
}

}  // namespace engine
