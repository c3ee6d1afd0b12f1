// Killing a writing process at a random moment: for tests that a save survives the process dying
// anywhere inside it.
#pragma once
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace testsupport {

// Forks a child that runs `writer(doneFd)`: it saves over and over, never returns, and writes a byte
// to `doneFd` after each completed save. Once the first save is complete the child is killed after
// `delay`. Fails the test when the child dies before its first save or ends by itself; call it inside
// ASSERT_NO_FATAL_FAILURE.
template <class Writer>
void KillWriterAfter(Writer&& writer, std::chrono::microseconds delay) {
  int done[2];
  ASSERT_EQ(::pipe(done), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(done[0]);
    writer(done[1]);
    ::_exit(1);  // not reached: the writer never returns
  }
  ::close(done[1]);
  // Once the writer has completed one save it is in its save loop; kill it somewhere in there.
  char c;
  ASSERT_EQ(::read(done[0], &c, 1), 1) << "the writer died before its first save";
  std::this_thread::sleep_for(delay);
  ASSERT_EQ(::kill(child, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ::close(done[0]);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself";
}

}  // namespace testsupport
