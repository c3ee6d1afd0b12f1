// A network probe that is never answered (a server that takes the connection and says nothing, as a
// network without a working resolver or gateway leaves a request hanging) holds up neither the app's
// first frames nor its quit: the probe waits on the network thread and is dropped at the exit.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/net/web_request.h"
#include "tests/support/live_app.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wait.h"

namespace {

// Accepts connections on 127.0.0.1 and never reads or answers them.
class SilentServer {
 public:
  SilentServer() {
    m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(m_listen, 8) != 0 ||
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
      return;
    m_port = ntohs(addr.sin_port);
    m_thread = std::thread([this] {
      while (!m_stop) {
        pollfd p{m_listen, POLLIN, 0};
        if (::poll(&p, 1, 20) == 1) {
          const int fd = ::accept(m_listen, nullptr, nullptr);
          if (fd >= 0) m_held.push_back(fd), ++m_accepted;
        }
      }
    });
  }
  ~SilentServer() {
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
    for (int fd : m_held) ::close(fd);
    if (m_listen >= 0) ::close(m_listen);
  }
  int port() const { return m_port; }
  int accepted() const { return m_accepted; }

 private:
  int m_listen = -1;
  int m_port = 0;
  std::atomic<bool> m_stop{false};
  std::atomic<int> m_accepted{0};
  std::vector<int> m_held;
  std::thread m_thread;
};

TEST(SilentProbeTest, AProbeThatIsNeverAnsweredHoldsUpNeitherTheFirstFramesNorTheQuit) {
  SilentServer server;
  ASSERT_GT(server.port(), 0);
  testutil::TempDir dir;
  std::ofstream(dir / "settings.json") << R"({"adsSdk": {"delayMs": 0}, "promo": {"probeUrl": "http://127.0.0.1:)"
                                       << server.port() << R"(/"}})";
  testsupport::LiveApp app;
  ASSERT_TRUE(app.Start(TT_TIMESTABLES_EXE, dir / "data", {"--settings", dir / "settings.json"}, false));
  std::string failure;
  // The menu is up and its frames run while the probe's connection hangs.
  ASSERT_TRUE(testutil::Until([&] { return server.accepted() > 0; }, 60)) << "the probe never connected";
  EXPECT_TRUE(app.Step("frames 3", &failure)) << failure;
  EXPECT_TRUE(app.Step("expect-active //ChangeUser 0 true", &failure)) << failure;
  // The quit does not wait for the probe's time-out (engine::WebRequestLimits: 10 s to connect, 30 s
  // in all): a third of it is far more than a quit takes, even under the sanitizers.
  const auto quit = std::chrono::steady_clock::now();
  EXPECT_TRUE(app.Step("quit", &failure)) << failure;
  EXPECT_EQ(app.Finish(), 0);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - quit).count();
  EXPECT_LT(seconds, engine::WebRequestLimits{}.totalTimeoutMs / 3000.0);
}

}  // namespace
