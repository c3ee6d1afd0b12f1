#include "engine/net/web_request.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/platform/application.h"
#include "engine/runtime/main_thread.h"
#include "tests/support/http_test_server.h"
#include "tests/support/wait.h"

namespace {

using engine::WebRequest;
using engine::WebRequestLimits;

// Waits for the request with a generous deadline; the tests assert outcomes, never durations.
bool WaitDone(const WebRequest& r, std::chrono::seconds limit = std::chrono::seconds(20)) {
  auto end = std::chrono::steady_clock::now() + limit;
  while (!r.isDone()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// A port on 127.0.0.1 where nothing listens: bound, then closed without listening.
int ClosedPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  return ntohs(addr.sin_port);
}

WebRequestLimits Short() {
  WebRequestLimits l;
  l.connectTimeoutMs = 2000;
  l.totalTimeoutMs = 300;
  return l;
}

TEST(WebRequest, GetDeliversBodyAndRunsTheCallbackOnceAfterDone) {
  testsupport::HttpTestServer s;
  s.Serve("/doc", "{\"a\":1}");
  s.Start();
  std::atomic<int> calls{0};
  std::atomic<bool> sawDone{false};
  std::thread::id mainId = std::this_thread::get_id();
  std::atomic<bool> offMain{false};
  auto r = WebRequest::Get(s.Url("/doc"), {}, [&](const WebRequest& req) {
    sawDone = req.isDone() && req.text() == "{\"a\":1}";
    offMain = std::this_thread::get_id() != mainId;
    ++calls;
  });
  ASSERT_TRUE(WaitDone(*r));
  // The callback runs on the worker right after the request is marked done.
  ASSERT_TRUE(testutil::Until([&] { return calls.load() > 0; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));  // room for a second call, which must not come
  EXPECT_FALSE(r->isNetworkError());
  EXPECT_FALSE(r->isHttpError());
  EXPECT_EQ(r->responseCode(), 200);
  EXPECT_EQ(r->text(), "{\"a\":1}");
  EXPECT_EQ(r->error(), "");
  EXPECT_EQ(calls.load(), 1);
  EXPECT_TRUE(sawDone.load());
  EXPECT_TRUE(offMain.load());
}

TEST(WebRequest, SendsTheUserAgentTheAppNames) {
  const engine::AppIdentity before = engine::Application::identity();
  engine::AppIdentity identity = before;
  identity.userAgent = "exampleapp/9.1";
  engine::Application::SetIdentity(identity);
  testsupport::HttpTestServer s;
  std::string seen;
  s.server().Get("/ua", [&](const httplib::Request& req, httplib::Response& res) {
    seen = req.get_header_value("User-Agent");
    res.set_content("x", "text/plain");
  });
  s.Start();
  auto r = WebRequest::Get(s.Url("/ua"));
  ASSERT_TRUE(WaitDone(*r));
  engine::Application::SetIdentity(before);
  EXPECT_EQ(r->responseCode(), 200);
  EXPECT_EQ(seen, "exampleapp/9.1");
}

TEST(WebRequest, MainThreadCallbackWaitsForTheQueueToBeDrained) {
  testsupport::HttpTestServer s;
  s.Serve("/doc", "hi", "text/plain");
  s.Start();
  engine::MainThread::Clear();
  int calls = 0;
  std::string seen;
  auto r = WebRequest::GetOnMainThread(s.Url("/doc"), [&](const WebRequest& req) {
    ++calls;
    seen = req.text();
  });
  ASSERT_TRUE(WaitDone(*r));
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (engine::MainThread::Pending() == 0 && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(calls, 0);  // nothing runs on the worker
  r.reset();            // the queued task keeps the request alive
  engine::MainThread::Drain();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(seen, "hi");
}

TEST(WebRequest, HttpErrorStatusIsNotANetworkError) {
  testsupport::HttpTestServer s;
  s.Serve("/gone", "nope", "text/plain", 404);
  s.Serve("/broken", "oops", "text/plain", 500);
  s.Start();
  for (const char* path : {"/gone", "/broken", "/missing"}) {
    auto r = WebRequest::Get(s.Url(path));
    ASSERT_TRUE(WaitDone(*r)) << path;
    EXPECT_TRUE(r->isHttpError()) << path;
    EXPECT_FALSE(r->isNetworkError()) << path;
    EXPECT_GE(r->responseCode(), 400) << path;
  }
}

TEST(WebRequest, TransportFailuresAreNetworkErrors) {
  int closedPort = ClosedPort();
  testsupport::HttpTestServer s;
  s.Stall("/stall");
  s.server().Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
  s.server().Get("/to-file",
                 [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/hostname"); });
  s.server().Get("/to-ftp", [&](const httplib::Request&, httplib::Response& res) {
    res.set_redirect("ftp://127.0.0.1:" + std::to_string(s.port()) + "/x");
  });
  s.Start();

  struct Case {
    std::string name, url, reason;
  } cases[] = {
      {"refused connection", "http://127.0.0.1:" + std::to_string(closedPort) + "/", "connect"},
      {"stalling server", s.Url("/stall"), "Timeout"},
      {"redirect loop", s.Url("/loop"), "redirects"},
      {"redirect to file", s.Url("/to-file"), "Unsupported protocol"},
      {"redirect to ftp", s.Url("/to-ftp"), "Unsupported protocol"},
      {"file scheme", "file:///etc/hostname", "Unsupported protocol"},
      {"ftp scheme", "ftp://127.0.0.1/", "Unsupported protocol"},
      {"not a url", "::::", "URL"},
  };
  for (const Case& c : cases) {
    auto r = WebRequest::Get(c.url, Short());
    ASSERT_TRUE(WaitDone(*r)) << c.name;
    EXPECT_TRUE(r->isNetworkError()) << c.name;
    EXPECT_FALSE(r->isHttpError()) << c.name;
    EXPECT_NE(r->error(), "") << c.name;
    EXPECT_NE(r->error().find(c.reason), std::string::npos) << c.name << ": " << r->error();
    EXPECT_EQ(r->text(), "") << c.name;
  }
}

TEST(WebRequest, RedirectWithinHttpIsFollowed) {
  testsupport::HttpTestServer s;
  s.Serve("/target", "here", "text/plain");
  s.server().Get("/from", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/target"); });
  s.Start();
  auto r = WebRequest::Get(s.Url("/from"));
  ASSERT_TRUE(WaitDone(*r));
  EXPECT_FALSE(r->isNetworkError());
  EXPECT_EQ(r->text(), "here");
}

TEST(WebRequest, BodyOverTheCapIsRefusedWithAndWithoutLength) {
  testsupport::HttpTestServer s;
  s.Serve("/big", std::string(5000, 'x'), "text/plain");
  s.Serve("/fits", std::string(1000, 'x'), "text/plain");
  s.server().Get("/chunked", [](const httplib::Request&, httplib::Response& res) {
    res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
      std::string block(1000, 'y');
      sink.write(block.data(), block.size());
      if (offset + block.size() >= 20000) sink.done();
      return true;
    });
  });
  s.Start();
  WebRequestLimits limits;
  limits.maxBodyBytes = 1000;
  for (const char* path : {"/big", "/chunked"}) {
    auto r = WebRequest::Get(s.Url(path), limits);
    ASSERT_TRUE(WaitDone(*r)) << path;
    EXPECT_TRUE(r->isNetworkError()) << path;
    EXPECT_NE(r->error().find("body larger than 1000 bytes"), std::string::npos) << r->error();
  }
  auto ok = WebRequest::Get(s.Url("/fits"), limits);
  ASSERT_TRUE(WaitDone(*ok));
  EXPECT_FALSE(ok->isNetworkError());
  EXPECT_EQ(ok->text().size(), 1000u);
}

TEST(WebRequest, AbortEndsAStalledRequest) {
  testsupport::HttpTestServer s;
  s.Stall("/stall");
  s.Start();
  auto r = WebRequest::Get(s.Url("/stall"));  // default time-outs: only the abort can end it soon
  ASSERT_TRUE(testutil::Until([&] { return s.Hits("/stall") > 0; }));
  EXPECT_FALSE(r->isDone());
  r->Abort();
  ASSERT_TRUE(WaitDone(*r));
  EXPECT_TRUE(r->isNetworkError());
  EXPECT_EQ(r->error(), "aborted");
}

TEST(WebRequest, PictureDownloadDecodesTheBody) {
  engine::Picture red(3, 2, {255, 0, 0, 255});
  std::vector<uint8_t> png = red.EncodePng();
  ASSERT_FALSE(png.empty());
  testsupport::HttpTestServer s;
  s.Serve("/p.png", std::string(png.begin(), png.end()), "image/png");
  s.Serve("/not-a-picture", "hello", "image/png");
  s.Start();
  auto r = WebRequest::GetPicture(s.Url("/p.png"));
  ASSERT_TRUE(WaitDone(*r));
  auto pic = r->picture();
  ASSERT_TRUE(pic.has_value());
  EXPECT_EQ(pic->width(), 3);
  EXPECT_EQ(pic->GetPixel(2, 1), (engine::Rgba{255, 0, 0, 255}));

  auto bad = WebRequest::GetPicture(s.Url("/not-a-picture"));
  ASSERT_TRUE(WaitDone(*bad));
  std::string why;
  EXPECT_FALSE(bad->picture(&why).has_value());
  EXPECT_NE(why, "");
}

}  // namespace
