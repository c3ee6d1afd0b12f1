#include "engine/net/json_database.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "tests/support/http_test_server.h"

namespace {

using engine::JsonDatabase;

TEST(JsonDatabase, AddressAndPathChecks) {
  struct {
    const char* url;
    bool ok;
  } urls[] = {
      {"https://db.example.org", true},
      {"http://127.0.0.1:8080/base/", true},
      {"", false},
      {"db.example.org", false},
      {"ftp://db.example.org", false},
      {"file:///tmp/db", false},
      {"https://user:secret@db.example.org", false},
      {"https://db.example.org/?auth=token", false},
      {"https://db.example.org/#x", false},
  };
  for (auto& c : urls) EXPECT_EQ(JsonDatabase::IsWellFormedUrl(c.url), c.ok) << c.url;

  struct {
    const char* path;
    bool ok;
  } paths[] = {
      {"config/google", true}, {"a", true},     {"a_b-9/C", true}, {"", false},     {"/a", false},
      {"a/", false},           {"a//b", false}, {"../a", false},   {"a/..", false}, {"a.json", false},
      {"a?b", false},          {"a b", false},  {"a%2f", false},
  };
  for (auto& c : paths) EXPECT_EQ(JsonDatabase::IsValidPath(c.path), c.ok) << c.path;
}

bool Init(JsonDatabase& db) {
  std::promise<bool> p;
  db.InitializeAsync([&](bool ok) { p.set_value(ok); });
  return p.get_future().get();
}

JsonDatabase::Result Read(JsonDatabase& db, const std::string& path, std::thread::id* thread = nullptr) {
  std::promise<JsonDatabase::Result> p;
  db.GetValueAsync(path, [&](const JsonDatabase::Result& r) {
    if (thread) *thread = std::this_thread::get_id();
    p.set_value(r);
  });
  return p.get_future().get();
}

TEST(JsonDatabase, InitialiseReportsAvailabilityFromTheAddress) {
  JsonDatabase db;
  EXPECT_FALSE(Init(db));
  db.SetUrl("not an address");
  EXPECT_FALSE(Init(db));
  db.SetUrl("http://127.0.0.1:1");
  EXPECT_TRUE(Init(db));  // well formed; reachability is the reads' business
}

TEST(JsonDatabase, ReadsTheValueAtAPathAsRawJsonOnAWorker) {
  testsupport::HttpTestServer s;
  const std::string doc = "{\"b\": {\"x\": 1, \"x\": 2}}";  // passed through as sent, repeated key and all
  s.Serve("/root/config/google.json", doc);
  s.Serve("/root/bad.json", "<html>", "text/html");
  s.Serve("/root/err.json", "{}", "application/json", 500);
  s.Start();
  JsonDatabase db;
  db.SetUrl(s.Url("/root/"));
  std::thread::id worker;
  auto ok = Read(db, "config/google", &worker);
  EXPECT_TRUE(ok.ok) << ok.error;
  EXPECT_EQ(ok.rawJson, doc);
  EXPECT_NE(worker, std::this_thread::get_id());

  for (const char* path : {"bad", "err", "missing", "../x"}) {
    auto r = Read(db, path);
    EXPECT_FALSE(r.ok) << path;
    EXPECT_EQ(r.rawJson, "") << path;
    EXPECT_NE(r.error, "") << path;
  }
  JsonDatabase unconfigured;
  EXPECT_FALSE(Read(unconfigured, "config/google").ok);
}

}  // namespace
