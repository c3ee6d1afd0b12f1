// An idle frame allocates nothing: with nothing changing, 600 frames of the gallery (laid out, hit-tested
// and drawn offscreen, as a window would) make no heap allocation. This program replaces the global
// operator new to count, so it holds only this test. TT_ALLOC_TRACE=1 prints where each counted
// allocation came from.
#include <gtest/gtest.h>
#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "demo/gallery_scene.h"
#include "engine/player/frame_loop.h"
#include "engine/render/offscreen_backend.h"
#include "engine/scene/scene.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_system.h"

namespace {
// Counts heap requests made through operator new while a flag is up, and uses that count to show
// that a settled gallery runs without them. The replaced forms of new pass through Allocate or
// AllocateAligned, which call Count before taking memory from the C heap. The test raises
// g_counting twice: around the scene load, to show that the counter works, and around the measured
// frames, after a warm-up. Code that calls malloc directly is not counted.
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
bool g_trace = false;

void Count() {
  if (!g_counting.load(std::memory_order_relaxed)) return;
  // fetch_add returns the value before the addition, so n runs from 0 and the first 20 allocations
  // are traced; later ones are only counted.
  long n = g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (g_trace && n < 20) {
    g_counting.store(false);  // backtrace itself may allocate
    void* frames[24];
    int depth = backtrace(frames, 24);
    static const char kMark[] = "--- allocation during an idle frame\n";
    (void)!write(2, kMark, sizeof kMark - 1);
    // Writes straight to the descriptor, where backtrace_symbols would return an array from
    // malloc.
    backtrace_symbols_fd(frames, depth, 2);
    g_counting.store(true);
  }
}

void* Allocate(std::size_t size) {
  Count();
  // malloc(0) may return null, which would be taken for exhausted memory, so an empty request asks
  // for one byte.
  void* p = std::malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  return p;
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
  Count();
  std::size_t a = static_cast<std::size_t>(align);
  // Rounds the size up to a multiple of the alignment: 20 bytes at alignment 16 give (20 + 15) /
  // 16 * 16 = 32.
  void* p = std::aligned_alloc(a, (size + a - 1) / a * a);
  if (!p) throw std::bad_alloc();
  return p;
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new(std::size_t size, std::align_val_t a) { return AllocateAligned(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return AllocateAligned(size, a); }
// free accepts memory from both malloc and aligned_alloc, so the forms of delete can ignore size
// and alignment.
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete[](void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

TEST(IdleFrameTest, SixHundredIdleFramesOfTheGalleryAllocateNothing) {
  const char* trace = std::getenv("TT_ALLOC_TRACE");
  engine::EventSystem::Reset();
  engine::Scene scene;
  g_counting = true;
  scene.Load(app::BuildGalleryScene);
  g_counting = false;
  // Without this check, a counter that never ran would also give the zero expected below.
  ASSERT_GT(g_allocations.load(), 100) << "the counting operator new is not in use";
  engine::OffscreenBackend backend(&engine::UiSystem::Instance(), true);
  engine::FrameLoop loop(scene, backend);
  // The first frames start components, open fonts and fill caches.
  for (int i = 0; i < 120; ++i) loop.RunFrame(engine::FrameLoop::kFixedStep);
  const int drawn = backend.framesDrawn();
  g_allocations = 0;
  g_trace = trace && *trace == '1';
  g_counting = true;
  for (int i = 0; i < 600; ++i) loop.RunFrame(engine::FrameLoop::kFixedStep);
  // Counting stops before the checks, whose messages may allocate.
  g_counting = false;
  EXPECT_EQ(g_allocations.load(), 0) << "allocations in 600 idle frames (run with TT_ALLOC_TRACE=1 to see where)";
  EXPECT_EQ(backend.framesDrawn(), drawn) << "an idle frame drew again";
}

}  // namespace
