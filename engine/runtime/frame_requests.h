// Frames asked for by code that moves with frame time outside a routine (a countdown stepped in an
// Update, a notice that times out): the frame loop rests between events when nothing changes on
// screen and no routine waits, and such code would otherwise stop being stepped. Ask again every frame
// for as long as the next one is needed. Main thread only.
#pragma once

namespace engine::FrameRequests {
// The loop runs the next frame without resting.
void RequestNextFrame();
// Whether a frame was asked for since the last Clear (the loop clears at the start of each frame).
bool Requested();
void Clear();
}  // namespace engine::FrameRequests
