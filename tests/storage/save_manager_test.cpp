/*
 * Exercises saving and loading a User as a gzipped binary record on disk, from byte-exact round
 * trips to refusal of damaged input. A save serializes the profile, compresses it and puts it in
 * the store's directory as the given name plus ".bin.gz"; a load reverses this and reports success
 * through its bool argument. Each test works in its own temporary directory, and most call the
 * store and then inspect files, captured log texts or the loaded profile. Queued saves run on a
 * worker thread, so tests that look at their effect first wait, load, or let the store's
 * destructor run. A failed load is expected to give a default-constructed User and a logged
 * reason.
 */
#include "storage/save_manager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <random>
#include <thread>

#include "engine/runtime/log.h"
#include "core/user_format.h"
#include "tests/support/profiles.h"
#include "tests/support/temp_dir.h"

namespace {

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
}

// The bit comparison adds what == on doubles cannot tell: -0.0 equals 0.0 by value but differs in
// the sign bit. It does not suit a NaN profile, since NaN is unequal even to itself.
void ExpectSameProfile(const User& a, const User& b) {
  EXPECT_EQ(a, b);
  EXPECT_EQ(Bits(a.timeForAnswer), Bits(b.timeForAnswer));
}

}  // namespace

TEST(SaveManager, RoundTripIsExact) {
  testutil::TempDir dir;
  SaveManager<User> store(dir.path());
  User busy = BusyProfile();
  User odd = NewProfile("User_2");
  odd.timeForAnswer = -0.0;
  User nan = NewProfile("User_3");
  // A quiet NaN with a recognisable payload in its low bits. It is copied in with memcpy so the
  // exact pattern reaches the field, and the test can then see whether the pattern survives the
  // file.
  uint64_t payload = 0x7ff8000000abcdefull;
  std::memcpy(&nan.timeForAnswer, &payload, 8);
  User bare = User::Blank();  // no name, no matrices
  bare.nick.reset();

  std::vector<std::pair<std::string, User>> cases = {
      {"DefaultUser", NewProfile("DefaultUser")}, {"busy", busy}, {"negzero", odd}, {"nan", nan}, {"bare", bare}};
  // Names on each side of the length prefix's one-, two- and three-byte forms.
  for (size_t length : {127u, 128u, 255u, 256u, 16383u, 16384u}) {
    // Each prefix byte carries seven bits of the length, low bits first, so 127 is the single byte
    // 7f, 128 becomes 80 01 and 16384 becomes 80 80 01.
    std::string nick(length, ' ');
    // A running alphabet instead of one repeated letter makes a shifted or shortened name compare
    // unequal.
    for (size_t i = 0; i < length; ++i) nick[i] = static_cast<char>('a' + i % 26);
    // The case name, which is also the file name, holds only the length; a 16384-character nick
    // would exceed common file name limits.
    cases.emplace_back("nick" + std::to_string(length), NewProfile(nick));
  }
  for (const auto& [name, user] : cases) {
    SCOPED_TRACE(name);
    store.SaveSync(name, user);
    // Starts as false so that a true afterwards can only have been set by Load.
    bool result = false;
    User back = store.Load(name, result);
    EXPECT_TRUE(result);
    EXPECT_EQ(Bits(back.timeForAnswer), Bits(user.timeForAnswer));
    // The NaN profile is checked by its bits alone, because == on the two NaN values would be
    // false even after a perfect round trip.
    if (name != "nan") ExpectSameProfile(back, user);
  }
  EXPECT_TRUE(std::filesystem::exists(dir / "DefaultUser.bin.gz"));
  EXPECT_FALSE(std::filesystem::exists(dir / "DefaultUser.bin"));
}

// Checks the uncompressed stream itself, which a round trip cannot do: a writer and reader sharing
// the same mistake would still agree with each other. Member order and type names are part of what
// is pinned here.
TEST(SaveManager, WritesTheDocumentedRecordSequence) {
  std::vector<uint8_t> bytes = RecordFormat<User>::Serialize(NewProfile("DefaultUser"));
  nrbf::Graph g;
  std::string error;
  ASSERT_TRUE(nrbf::Parse(bytes.data(), bytes.size(), g, error)) << error;
  EXPECT_EQ(g.rootId, 1);
  EXPECT_EQ(g.headerId, -1);
  // Header, library, User class record.
  EXPECT_EQ(bytes[0], 0);
  // The header record takes 17 bytes, one for the record type and four 32-bit integers, so offset
  // 17 is the type byte of the record after it.
  EXPECT_EQ(bytes[17], 12);
  const nrbf::Object* root = g.Find(1);
  ASSERT_NE(root, nullptr);
  const nrbf::ClassInfo& info = g.ClassOf(*root);
  const std::vector<std::string> names = {"nick",
                                          "langCode",
                                          "testWrittenAnswer",
                                          "additionalRange",
                                          "showCubes",
                                          "mode",
                                          "productRangeTo",
                                          "productRangeFrom",
                                          "factorAMinValue",
                                          "factorAMaxValue",
                                          "factorBMinValue",
                                          "factorBMaxValue",
                                          "divisionSession",
                                          "multiplicationSession",
                                          "learnWrittenAnswer",
                                          "timeForAnswer",
                                          "maxFactor",
                                          "multiplicationSeries",
                                          "divisionSeries",
                                          "numbersRangeFrom",
                                          "numbersRangeTo"};
  EXPECT_EQ(info.name, "User");
  EXPECT_EQ(info.memberNames, names);
  // Indexes into memberTypes follow the names list above: 1 is langCode and 17 is
  // multiplicationSeries.
  EXPECT_EQ(info.memberTypes[1].className, "Orveli.LanguageCode");
  EXPECT_EQ(info.memberTypes[17].className, "System.Int32[,]");
  // The two matrices follow in member order as rectangular Int32 arrays, then the end record.
  const nrbf::Object* m = g.Find(root->members[17].ref);
  const nrbf::Object* d = g.Find(root->members[18].ref);
  ASSERT_TRUE(m && d);
  // Compares offsets in the stream, so it proves the order in which the matrices were written and
  // not just that both exist.
  EXPECT_LT(m->dataOffset, d->dataOffset);
  EXPECT_EQ(m->arrayType, nrbf::BinaryArrayType::Rectangular);
  EXPECT_EQ(m->lengths, (std::vector<int32_t>{301, 301}));
  EXPECT_EQ(m->elementType.primitive, nrbf::PrimitiveType::Int32);
  // The last matrix holds 301 * 301 = 90601 cells of 4 bytes, 362404 bytes in all. One byte after
  // them is the end record, so nothing else may follow the matrix.
  EXPECT_EQ(d->dataOffset + 301 * 301 * 4 + 1, bytes.size());
  EXPECT_EQ(bytes.back(), 11);
}

TEST(SaveManager, MissingFileGivesConstructorValues) {
  testutil::TempDir dir;
  SaveManager<User> store(dir.path());
  engine::LogCapture cap;
  // Starts as true so the test proves that Load clears the flag for a missing file instead of
  // leaving it alone.
  bool result = true;
  User u = store.Load("User_4", result);
  EXPECT_FALSE(result);
  EXPECT_EQ(cap.Texts(), std::vector<std::string>{"Plik nie istnieje"});
  EXPECT_EQ(u, User());
}

// Twenty saves to one name are queued while the same User object keeps changing. The file must end
// up with the last queued value, 19, which requires both first-in, first-out writing and a
// snapshot taken inside each SaveAsync call.
TEST(SaveManager, AsyncWritesKeepOrderAndTheContentAtCallTime) {
  testutil::TempDir dir;
  SaveManager<User> store(dir.path());
  User u = BusyProfile();
  for (int i = 0; i < 20; ++i) {
    u.divisionSession = i;
    store.SaveAsync("DefaultUser", u);
  }
  u.divisionSession = 999;  // after the last call: must not reach the file
  (*u.multiplicationSeries)(1, 1) = 77;
  store.WaitForPendingWrites();
  bool result = false;
  User back = store.Load("DefaultUser", result);
  ASSERT_TRUE(result);
  EXPECT_EQ(back.divisionSession, 19);
  // The matrix is checked apart from the plain field because a snapshot that shared its cells with
  // the caller would show 77 here. The expected value is (7 + 3) % 6 = 4.
  EXPECT_EQ((*back.multiplicationSeries)(1, 1), (1 * 7 + 1 * 3) % 6);
}

// A record made on the worker costs the caller nothing and is written in its place among the others.
TEST(SaveManager, MadeRecordsAreMadeOnTheWorkerInTheOrderOfTheWrites) {
  testutil::TempDir dir;
  SaveManager<User> store(dir.path());
  const std::thread::id caller = std::this_thread::get_id();
  std::atomic<int> madeByCaller{0};
  // Builds a maker that records whether it was run on the test's own thread. The inner lambda
  // takes nick by value because the parameter is gone once made returns, while the maker runs
  // later.
  auto made = [&](const char* nick) {
    return [&, nick] {
      if (std::this_thread::get_id() == caller) ++madeByCaller;
      return NewProfile(nick);
    };
  };
  // The two names queue the kinds of save in opposite orders. For "p" the made record comes last
  // and must win; for "q" the ready record comes last and must win, so neither kind may overtake
  // the other.
  store.SaveAsync("p", BusyProfile());
  store.SaveMadeAsync("p", made("made"));
  store.SaveMadeAsync("q", made("first"));
  store.SaveAsync("q", BusyProfile());
  bool result = false;
  // There is no explicit wait before this call, so the test also expects Load to account for saves
  // still in the queue.
  EXPECT_EQ(store.Load("p", result), NewProfile("made"));
  EXPECT_TRUE(result);
  EXPECT_EQ(store.Load("q", result), BusyProfile());
  EXPECT_EQ(madeByCaller.load(), 0);
}

// The inner scope ends straight after queuing, without WaitForPendingWrites. The files can be
// there only if the destructor drains the queue before the worker stops.
TEST(SaveManager, DestructorFinishesQueuedWrites) {
  testutil::TempDir dir;
  {
    SaveManager<User> store(dir.path());
    for (int i = 0; i < 5; ++i) store.SaveAsync("User_" + std::to_string(i + 1), NewProfile("x"));
  }
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(std::filesystem::exists(dir / ("User_" + std::to_string(i + 1) + ".bin.gz")));
}

// Overwriting in place without truncation would leave the tail of the longer file behind the new
// one. Such a tail makes a file unreadable, as the trailing garbage case in a later test expects.
TEST(SaveManager, ShorterRecordReplacesLongerCompletely) {
  testutil::TempDir dir;
  SaveManager<User> store(dir.path());
  store.SaveSync("p", BusyProfile());
  auto longSize = std::filesystem::file_size(dir / "p.bin.gz");
  User small = User::Blank();
  store.SaveSync("p", small);
  EXPECT_LT(std::filesystem::file_size(dir / "p.bin.gz"), longSize);
  bool result = false;
  EXPECT_EQ(store.Load("p", result), small);
  EXPECT_TRUE(result);
  // Nothing but the record's file is left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(SaveManager, ConstructorCreatesDirectoryAndSharesIt) {
  testutil::TempDir dir;
  // None of the three levels exists yet, so the constructor has to create the parents too.
  std::string nested = dir / "a/b/UsersSave";
  SaveManager<User> first(nested);
  EXPECT_TRUE(std::filesystem::is_directory(nested));
  // Capture begins after the first store is made; what it collects comes from opening a directory
  // that already exists, here spelled with a trailing slash.
  engine::LogCapture cap;
  SaveManager<User> second(nested + "/");
  EXPECT_TRUE(cap.Texts().empty());
  first.SaveSync("DefaultUser", NewProfile("DefaultUser"));
  // The two stores share no objects, only the directory, so Exists must look at the disk rather
  // than at names this store has saved itself.
  EXPECT_TRUE(second.Exists("DefaultUser"));
  EXPECT_FALSE(second.Exists("User_2"));
}

TEST(SaveManager, FailedWriteLogsAndKeepsTheOldFile) {
  testutil::TempDir dir;
  SaveManager<User> store(dir.path());
  store.SaveSync("p", NewProfile("old"));
  std::vector<uint8_t> before = ReadBytes(dir / "p.bin.gz");
  // A store whose directory has gone: the write cannot create its temporary file.
  SaveManager<User> gone(dir / "gone");
  // The constructor created this directory, so it has to be removed after the store is made. The
  // removal works because nothing has been saved there yet.
  std::filesystem::remove(dir / "gone");
  engine::LogCapture cap;
  gone.SaveSync("p", NewProfile("new"));
  gone.SaveAsync("p", NewProfile("new"));
  gone.WaitForPendingWrites();
  // One line comes from SaveSync and one from SaveAsync, which shows that a failure on the worker
  // thread is logged just like one on the caller's thread.
  ASSERT_EQ(cap.Lines().size(), 2u);
  // The child's progress is not being kept: an error naming the file and the reason.
  for (const auto& line : cap.Lines()) {
    EXPECT_EQ(line.level, engine::LogLevel::Error) << line.text;
    // rfind with start position 0 can match only at the beginning, so a result of 0 means "starts
    // with".
    EXPECT_EQ(line.text.rfind("Bład zapisu: " + (dir / "gone/p.bin.gz"), 0), 0u) << line.text;
    EXPECT_NE(line.text.find("No such file or directory"), std::string::npos) << line.text;
  }
  // A target that is a directory cannot be replaced; the old content stays.
  std::filesystem::create_directory(dir / "q.bin.gz");
  // Drops the two earlier messages so the next count covers the failed save to "q" alone.
  cap.Clear();
  store.SaveSync("q", NewProfile("new"));
  EXPECT_EQ(cap.Texts().size(), 1u);
  EXPECT_EQ(ReadBytes(dir / "p.bin.gz"), before);
}

// A name must be a plain file name inside the store's directory. Separators, "..", the empty
// string and embedded NUL characters are refused by save, load and existence check alike.
TEST(SaveManager, NamesThatLeaveTheDirectoryAreRefused) {
  testutil::TempDir dir;
  // The store sits one level below the temporary directory, so "../escape" would land where the
  // test can look for it and still be cleaned up with the rest.
  SaveManager<User> store(dir / "UsersSave");
  engine::LogCapture cap;
  // The explicit length 3 keeps the NUL inside the string; building it from the literal alone
  // would stop at "x".
  for (const std::string& name : std::vector<std::string>{"../escape", "a/b", "..", "", std::string("x\0y", 3)}) {
    store.SaveSync(name, NewProfile("x"));
    bool result = true;
    store.Load(name, result);
    EXPECT_FALSE(result);
    EXPECT_FALSE(store.Exists(name));
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "escape.bin.gz"));
  // Five names give five save errors. Load must use a different text for its refusal, or this
  // count would be higher.
  EXPECT_EQ(cap.Count("Bład zapisu: invalid file name"), 5u);
}

// Cleanup is done by the constructor, so both files have to be on disk before the store is made.
// The process id is read from the file name, and an unrelated file must survive.
TEST(SaveManager, RemovesTemporaryFilesOfDeadWriters) {
  testutil::TempDir dir;
  // pid 2^22 + 1 is above the kernel's default limit, so no process has it.
  WriteBytes(dir / "User_2.bin.gz.tmp.4194305.0", {1, 2, 3});
  WriteBytes(dir / "other.txt", {1});
  SaveManager<User> store(dir.path());
  EXPECT_FALSE(std::filesystem::exists(dir / "User_2.bin.gz.tmp.4194305.0"));
  EXPECT_TRUE(std::filesystem::exists(dir / "other.txt"));
}

// --- damaged and foreign files ---

namespace {

// What one load produced: the success flag, the messages logged during it and the returned
// profile.
struct LoadOutcome {
  bool result;
  std::vector<std::string> log;
  User user;
};

// Plants the given bytes as a store file and loads them through the public interface, so callers
// test the same path as a real load. The bytes must already be gzipped if decompression is meant
// to succeed.
LoadOutcome LoadBytes(const std::vector<uint8_t>& fileBytes) {
  testutil::TempDir dir;
  SaveManager<User> store(dir.path());
  WriteBytes(dir / "f.bin.gz", fileBytes);
  // Created after the store, so messages from its constructor cannot upset the exact log counts
  // that callers check.
  engine::LogCapture cap;
  LoadOutcome out;
  out.user = store.Load("f", out.result);
  out.log = cap.Texts();
  return out;
}

// Keeps at most the first n bytes; the min stops resize from padding a shorter input with zeros.
std::vector<uint8_t> Cut(std::vector<uint8_t> v, size_t n) {
  v.resize(std::min(v.size(), n));
  return v;
}

}  // namespace

// These files fail in decompression, before the stream is parsed. That stage shows in the log: a
// single error line, without the "Odczyt" line that precedes parsing errors.
TEST(SaveManager, FilesThatAreNotGzipFailBeforeReading) {
  // A fixed seed gives the same bytes on each run, so a failure can be reproduced.
  std::mt19937 rng(7);
  std::vector<uint8_t> random(4096);
  for (auto& b : random) b = static_cast<uint8_t>(rng());
  std::vector<uint8_t> good = Gzip(RecordFormat<User>::Serialize(BusyProfile()));
  std::vector<uint8_t> badCrc = good;
  // A gzip file ends with a 4-byte CRC and a 4-byte length. The sixth byte from the end is inside
  // the CRC, so the data still inflates and only the checksum disagrees.
  badCrc[badCrc.size() - 6] ^= 1;
  std::vector<uint8_t> trailing = good;
  trailing.insert(trailing.end(), {'x', 'y', 'z'});

  const std::vector<std::pair<std::string, std::vector<uint8_t>>> cases = {
      {"random bytes", random},
      {"empty", {}},
      {"truncated gzip", Cut(good, good.size() / 2)},
      {"gzip header only", Cut(good, 10)},
      {"bad checksum", badCrc},
      {"trailing garbage", trailing},
  };
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    LoadOutcome o = LoadBytes(bytes);
    EXPECT_FALSE(o.result);
    ASSERT_EQ(o.log.size(), 1u);
    EXPECT_EQ(o.log[0].rfind("Bład odczytu: ", 0), 0u) << o.log[0];
    // The message must go on after the prefix, which means a reason was given.
    EXPECT_GT(o.log[0].size(), std::string("Bład odczytu: ").size());
    EXPECT_EQ(o.user, User());
  }
}

// Each stream here is wrapped in valid gzip, so decompression succeeds and the parser or the
// mapping to User has to reject it. The expected reason pins which check fires, not merely that
// one does.
TEST(SaveManager, DamagedOrForeignStreamsFailAfterReading) {
  using nrbf::BinaryType;
  using nrbf::PrimitiveType;
  std::vector<uint8_t> good = RecordFormat<User>::Serialize(BusyProfile());
  std::mt19937 rng(11);
  std::vector<uint8_t> garbage(3000);
  for (auto& b : garbage) b = static_cast<uint8_t>(rng());

  auto hugeCount = StreamBuilder().Header().Library(2, "L");
  hugeCount.w.Record(nrbf::RecordType::ClassWithMembers);
  hugeCount.I32(1).w.String("User");
  // Claims 2147483647 members and then ends. The count must be checked against the bytes left
  // before space is reserved for the names.
  hugeCount.I32(0x7fffffff);
  auto hugeString = StreamBuilder().Header();
  hugeString.w.Record(nrbf::RecordType::BinaryObjectString);
  // The length prefix has four bytes of seven set bits and a last one with three, 31 set bits in
  // all, which makes a length of 2147483647.
  hugeString.I32(5).Byte(0xff).Byte(0xff).Byte(0xff).Byte(0xff).Byte(0x07);
  auto hugeArray = StreamBuilder().Header();
  hugeArray.w.Record(nrbf::RecordType::BinaryArray);
  // Two lengths of 2147483647 multiply to far more than 32 bits can hold, so the cell count has to
  // be checked in wider arithmetic.
  hugeArray.I32(5).Byte(2).I32(2).I32(0x7fffffff).I32(0x7fffffff).Byte(0).Byte(8);
  auto nullArray = StreamBuilder().Header();  // elements of type Null take no bytes
  nullArray.w.Record(nrbf::RecordType::BinaryArray);
  // The usual comparison with the bytes left cannot catch this one, since its single null run
  // accounts for all elements. Only a limit on the element count does.
  nullArray.I32(5).Byte(0).I32(1).I32(0x7fffffff).Byte(2);
  nullArray.w.Record(nrbf::RecordType::ObjectNullMultiple);
  nullArray.I32(0x7fffffff);
  // A million elements claimed by a stream that ends at once: refused before a list is made for them.
  auto longObjects = StreamBuilder().Header();
  longObjects.w.Record(nrbf::RecordType::ArraySingleObject);
  longObjects.I32(5).I32(1 << 20).End();
  auto longStrings = StreamBuilder().Header();
  longStrings.w.Record(nrbf::RecordType::BinaryArray);
  // 1024 * 1024 is again 1048576 elements, this time from two dimensions and with one string
  // really present.
  longStrings.I32(5).Byte(2).I32(2).I32(1024).I32(1024).Byte(1);
  longStrings.Str(6, "a").End();
  auto otherRoot = StreamBuilder()
                       .Header()
                       .Library(2, "L")
                       .ClassTyped(1, "Profile", {{"mode", BinaryType::Primitive, PrimitiveType::Int32}})
                       .I32(1)
                       .End();
  auto rootIsString = StreamBuilder().Header().Str(1, "User").End();
  // The header names object 9 as root, but the stream defines only object 1.
  auto noRoot = StreamBuilder().Header(9).Library(2, "L").ClassTyped(1, "User", {}).End();
  auto dangling = StreamBuilder().Header().Library(2, "L").ClassUntyped(1, "User", {"nick"}).Ref(77).End();
  // The string takes id 1, which the root already has.
  auto duplicate = StreamBuilder().Header().Library(2, "L").ClassUntyped(1, "User", {"nick"}).Str(1, "x").End();
  // langCode refers back to the root. The lookup finds a User where a language code is needed, so
  // the load ends with a type error instead of following the loop.
  auto cyclic = StreamBuilder().Header().Library(2, "L").ClassUntyped(1, "User", {"langCode"}).Ref(1).End();
  // 64 records nested below the root is the cap: here the innermost null is the 65th.
  auto deep = StreamBuilder().Header().Library(2, "L");
  // The root is followed by 64 nested class records, each the value of the previous one's single
  // member, which makes the final null number 65 below the root.
  for (int i = 0; i < 65; ++i) deep.ClassUntyped(i + 1, "User", {"x"});
  deep.Null().End();
  auto longNullRun = StreamBuilder().Header().Library(2, "L").ClassUntyped(1, "User", {"mode", "nick", "extra"});
  longNullRun.Typed(PrimitiveType::Int32).I32(1);
  longNullRun.w.Record(nrbf::RecordType::ObjectNullMultiple256);
  longNullRun.Byte(3).End();  // two members are left
  auto shortMatrix = StreamBuilder().Header().Library(2, "L").ClassUntyped(1, "User", {"divisionSeries"}).Ref(5);
  // A 2 by 2 matrix needs 16 bytes, but three cells and the end record leave 13. The check must
  // refuse it rather than take the end record as part of a cell.
  shortMatrix.Matrix(5, 2, 2, {1, 2, 3}).End();  // one cell short, the end record after it
  auto wrongType = StreamBuilder().Header().Library(2, "L").ClassUntyped(1, "User", {"mode"}).Str(2, "one").End();
  auto boolForInt =
      StreamBuilder().Header().Library(2, "L").ClassUntyped(1, "User", {"mode"}).Typed(PrimitiveType::Boolean).Byte(1).End();
  auto matrixRank1 = StreamBuilder().Header().Library(2, "L").ClassUntyped(1, "User", {"divisionSeries"}).Ref(5);
  matrixRank1.w.Record(nrbf::RecordType::ArraySinglePrimitive);
  // A one-dimensional array with one element, valid in itself, but the member needs two
  // dimensions.
  matrixRank1.I32(5).I32(1).Byte(8).I32(3).End();
  auto noEnd = StreamBuilder()
                   .Header()
                   .Library(2, "L")
                   .ClassTyped(1, "User", {{"mode", BinaryType::Primitive, PrimitiveType::Int32}})
                   .I32(1);
  auto method = StreamBuilder().Header().Byte(21).End();
  auto badVersion = StreamBuilder();
  // The header is written by hand to put 2 in the major version field, which Header() does not
  // offer here.
  badVersion.Byte(0).I32(1).I32(-1).I32(2).I32(0).End();

  struct Case {
    std::string what;
    std::vector<uint8_t> stream;
    std::string reason;  // the start of what follows "Bład odczytu: "
  };
  // Cutting 1000 bytes ends the stream inside the last matrix, so the array check reports it.
  // Cutting at 300 ends it while the class record is still being described, which gives the
  // general message.
  const std::vector<Case> cases = {
      {"gzip of garbage", garbage, "the stream does not start with a serialization header"},
      {"stream cut short", Cut(good, good.size() - 1000), "array exceeds the stream"},
      {"stream cut in the class record", Cut(good, 300), "the stream is cut short"},
      {"no header", std::vector<uint8_t>(good.begin() + 17, good.end()),
       "the stream does not start with a serialization header"},
      {"huge member count", hugeCount.Bytes(), "member count exceeds the stream"},
      {"huge string length", hugeString.Bytes(), "string too long"},
      {"huge array", hugeArray.Bytes(), "array too large"},
      {"huge null array", nullArray.Bytes(), "array too large"},
      {"object array longer than the stream", longObjects.Bytes(), "array exceeds the stream"},
      {"string matrix longer than the stream", longStrings.Bytes(), "array exceeds the stream"},
      {"root of another class", otherRoot.Bytes(), "the root object is not a User"},
      {"root is a string", rootIsString.Bytes(), "the root object is not a User"},
      {"root id not defined", noRoot.Bytes(), "the root object is missing"},
      {"reference to an unknown id", dangling.Bytes(), "reference to an unknown object 77"},
      {"duplicate id", duplicate.Bytes(), "duplicate object id"},
      {"cyclic reference", cyclic.Bytes(), "member langCode has the wrong type"},
      {"nesting too deep", deep.Bytes(), "records nested too deeply"},
      {"null run one longer than its list", longNullRun.Bytes(), "null run longer than its list"},
      {"array one element past the end", shortMatrix.Bytes(), "array exceeds the stream"},
      {"string for an integer", wrongType.Bytes(), "member mode has the wrong type"},
      {"boolean for an integer", boolForInt.Bytes(), "member mode has the wrong type"},
      {"matrix of rank 1", matrixRank1.Bytes(), "member divisionSeries has the wrong type"},
      {"no message end", noEnd.Bytes(), "the stream is cut short"},
      {"method call record", method.Bytes(), "method call records are not supported"},
      {"unsupported version", badVersion.Bytes(), "unsupported stream version"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoadOutcome o = LoadBytes(Gzip(c.stream));
    EXPECT_FALSE(o.result);
    // The first line marks the start of parsing, the second the failure. Members read before the
    // error must not show in the result, which has to equal a fresh User.
    ASSERT_EQ(o.log.size(), 2u);
    EXPECT_EQ(o.log[0], "Odczyt");
    EXPECT_EQ(o.log[1].rfind("Bład odczytu: " + c.reason, 0), 0u) << o.log[1];
    EXPECT_EQ(o.user, User());
  }
}

// Loads stored files from another producer, so the reader is tested against bytes that this
// program's own writer did not make.
TEST(SaveManager, StreamsOfAPeerImplementationLoad) {
  const std::string fixtures = std::string(TT_SOURCE_DIR) + "/tests/storage/fixtures/";
  {
    LoadOutcome o = LoadBytes(ReadBytes(fixtures + "mono_standard.bin.gz"));
    ASSERT_TRUE(o.result);
    EXPECT_EQ(o.log, std::vector<std::string>{"Odczyt"});
    const User& u = o.user;
    // The three letters outside ASCII are spelled as two UTF-8 bytes each, so this fails if the
    // text is converted to another encoding.
    EXPECT_EQ(u.nick, "Zosia \xC5\xBB\xC3\xB3\xC5\x82w");
    EXPECT_EQ(u.langCode, LanguageCode::PL);
    EXPECT_TRUE(u.testWrittenAnswer);
    EXPECT_TRUE(u.additionalRange);
    EXPECT_FALSE(u.showCubes);
    EXPECT_EQ(u.mode, 0);
    EXPECT_EQ(u.productRangeTo, 500);
    EXPECT_EQ(u.productRangeFrom, 20);
    EXPECT_EQ(u.factorAMinValue, 2);
    EXPECT_EQ(u.factorAMaxValue, 12);
    EXPECT_EQ(u.factorBMinValue, 0);
    EXPECT_EQ(u.factorBMaxValue, 300);
    EXPECT_EQ(u.divisionSession, 7);
    EXPECT_EQ(u.multiplicationSession, 11);
    EXPECT_EQ(u.learnWrittenAnswer, 65);
    EXPECT_EQ(u.timeForAnswer, 12.345);
    EXPECT_EQ(u.maxFactor, 300);
    ASSERT_TRUE(u.multiplicationSeries && u.divisionSeries);
    for (int a = 0; a <= 300; ++a)
      for (int b = 0; b <= 300; ++b) {
        // The formula is not symmetric, so swapped rows and columns would show: (1, 0) gives 1 and
        // (0, 1) gives 3. ASSERT stops at the first wrong cell instead of reporting thousands.
        ASSERT_EQ((*u.multiplicationSeries)(a, b), (a * 7 + b * 3) % 6);
        ASSERT_EQ((*u.divisionSeries)(a, b), (a + b) % 11 == 0 ? 5 : 0);
      }
    EXPECT_EQ(u.numbersRangeFrom, 3);
    EXPECT_EQ(u.numbersRangeTo, 9);
  }
  {
    LoadOutcome o = LoadBytes(ReadBytes(fixtures + "mono_null_name.bin.gz"));
    ASSERT_TRUE(o.result);
    // Starts from the blank profile, whose name is absent, and sets only the fields that differ,
    // so the single comparison below covers the remaining ones too.
    User expected = User::Blank();
    expected.showCubes = true;
    expected.factorAMinValue = expected.factorBMinValue = 1;
    expected.factorAMaxValue = expected.factorBMaxValue = 10;
    expected.numbersRangeFrom = 1;
    expected.numbersRangeTo = 4;
    EXPECT_EQ(o.user, expected);
  }
  {
    // Other member set: extra members of every kind are skipped, the missing ones read as zero, the
    // name arrives as a reference to an earlier string.
    LoadOutcome o = LoadBytes(ReadBytes(fixtures + "mono_foreign.bin.gz"));
    ASSERT_TRUE(o.result) << (o.log.empty() ? "" : o.log.back());
    const User& u = o.user;
    EXPECT_EQ(u.nick, "User_3");
    EXPECT_EQ(u.langCode, LanguageCode::UK);
    EXPECT_TRUE(u.showCubes);
    EXPECT_EQ(u.mode, 1);
    // Members missing from the stream must be zero here, not the values a default-constructed User
    // would have.
    EXPECT_EQ(u.factorAMinValue, 0);
    EXPECT_EQ(u.factorAMaxValue, 0);
    EXPECT_EQ(u.factorBMinValue, 0);
    EXPECT_EQ(u.factorBMaxValue, 0);
    EXPECT_EQ(u.timeForAnswer, 0.1);
    ASSERT_TRUE(u.multiplicationSeries);
    EXPECT_EQ((*u.multiplicationSeries)(2, 3), 4);
    EXPECT_EQ((*u.multiplicationSeries)(300, 300), 5);
    EXPECT_FALSE(u.divisionSeries);
    EXPECT_EQ(u.numbersRangeTo, 4);
  }
}
