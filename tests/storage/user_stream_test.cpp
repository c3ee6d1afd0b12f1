// Streams made by hand from the format's record definitions: what other producers may legally write.
#include <gtest/gtest.h>

#include "core/user_format.h"
#include "tests/support/profiles.h"

using nrbf::BinaryType;
using nrbf::PrimitiveType;
using Member = StreamBuilder::Member;

namespace {

// Parses without gzip, files or a store, so failures come from the format code alone. Resetting
// out to the blank profile first means a field missing from the stream shows as zero or absent,
// not as a leftover.
bool Read(const StreamBuilder& b, User& out, std::string* errorOut = nullptr) {
  std::vector<uint8_t> bytes = b.Bytes();
  std::string error;
  out = User::Blank();
  bool ok = RecordFormat<User>::Deserialize(bytes.data(), bytes.size(), out, error);
  if (errorOut) *errorOut = error;
  return ok;
}

const Member kInt(const std::string& n) { return {n, BinaryType::Primitive, PrimitiveType::Int32}; }

// Row-major cells that encode their own position as row * 1000 + column, so (300, 299) holds
// 300299. A misplaced cell thus shows where it came from.
std::vector<int32_t> Cells(int rows, int cols) {
  std::vector<int32_t> v(static_cast<size_t>(rows) * cols);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) v[static_cast<size_t>(r) * cols + c] = r * 1000 + c;
  return v;
}

}  // namespace

// References may point backwards or forwards, so members can be resolved only after the whole
// stream has been read into the object graph.
TEST(UserStream, RecordsInAnotherOrderWithReferences) {
  // Strings and arrays come first at the top level; the class record refers back to them; the
  // library has another name and comes late; nick is a reference to a shared string.
  StreamBuilder b;
  b.Header(1).Str(10, "User_2").Matrix(20, 301, 301, Cells(301, 301)).Library(7, "Some.Other, Version=9.9");
  b.ClassTyped(1, "User",
               {{"nick", BinaryType::String},
                kInt("mode"),
                {"divisionSeries", BinaryType::SystemClass, PrimitiveType::None, "System.Int32[,]"},
                {"multiplicationSeries", BinaryType::SystemClass, PrimitiveType::None, "System.Int32[,]"}},
               7);
  // The values follow the order of the member list: nick, mode, divisionSeries,
  // multiplicationSeries.
  b.Ref(10).I32(1).Ref(20).Ref(21);
  b.Matrix(21, 2, 2, {1, 2, 3, 4});  // defined after it is referenced
  b.End();
  User u;
  std::string error;
  ASSERT_TRUE(Read(b, u, &error)) << error;
  EXPECT_EQ(u.nick, "User_2");
  EXPECT_EQ(u.mode, 1);
  ASSERT_TRUE(u.divisionSeries && u.multiplicationSeries);
  EXPECT_EQ((*u.divisionSeries)(300, 299), 300299);
  // Cells are stored row by row, so (1, 0) of the 2 by 2 matrix is the third value, 3. Position
  // (2, 2) lies outside it and is filled with zero.
  EXPECT_EQ((*u.multiplicationSeries)(1, 0), 3);
  EXPECT_EQ((*u.multiplicationSeries)(2, 2), 0);
  // Members the stream lacks stay zero, false or absent.
  EXPECT_FALSE(u.showCubes);
  EXPECT_EQ(u.factorAMaxValue, 0);
}

// With untyped members the stream gives no types up front, so each value is a full record that
// names its own type. The reader must accept several numeric types for one field and convert them.
TEST(UserStream, UntypedMembersClassByIdNullRunsAndBoxedPrimitives) {
  StreamBuilder b;
  b.Header(1).Library(2, "L");
  b.ClassUntyped(1, "User",
                 {"first", "langCode", "nick", "extra1", "extra2", "timeForAnswer", "showCubes", "factorBMaxValue",
                  "numbersRangeTo"});
  // first: an enum object whose metadata the langCode member reuses by id.
  b.ClassTyped(-5, "Orveli.LanguageCode", {kInt("value__")}).I32(2);
  // Object -6 borrows the class description of object -5 and supplies only its value. The value 29
  // belongs to langCode; the 2 before it goes to the ignored member "first".
  b.ClassWithId(-6, -5).I32(29);
  // A single record supplies three members, so the reader has to keep count across member
  // boundaries or timeForAnswer would get the wrong value.
  b.w.Record(nrbf::RecordType::ObjectNullMultiple256);  // nick, extra1, extra2
  b.Byte(3);
  b.Typed(PrimitiveType::Single);
  // 0.25 is exact in both float and double, so the widened value can be compared with ==.
  float quarter = 0.25f;
  b.w.bytes().insert(b.w.bytes().end(), reinterpret_cast<uint8_t*>(&quarter), reinterpret_cast<uint8_t*>(&quarter) + 4);
  b.Typed(PrimitiveType::Boolean).Byte(1);
  // The bytes fe ff are 0xfffe in little-endian order and must be sign-extended to -2 when widened
  // to 32 bits.
  b.Typed(PrimitiveType::Int16).Byte(0xfe).Byte(0xff);  // -2
  // This type is unsigned: 250 must stay 250 and not become -6.
  b.Typed(PrimitiveType::Byte).Byte(250);
  b.End();
  User u;
  std::string error;
  ASSERT_TRUE(Read(b, u, &error)) << error;
  EXPECT_EQ(u.langCode, LanguageCode::TH);
  EXPECT_FALSE(u.nick);
  EXPECT_EQ(u.timeForAnswer, 0.25);
  EXPECT_TRUE(u.showCubes);
  EXPECT_EQ(u.factorBMaxValue, -2);
  EXPECT_EQ(u.numbersRangeTo, 250);
}

// Skipping an unknown member still means consuming exactly its bytes. The known member mode comes
// last, so a skip that is off by even one byte would spoil it or break the parse.
TEST(UserStream, ExtraMembersOfEveryPrimitiveAndArrayKindAreSkipped) {
  std::vector<Member> members = {{"nick", BinaryType::String}};
  const PrimitiveType all[] = {PrimitiveType::Boolean, PrimitiveType::Byte,     PrimitiveType::Char,
                               PrimitiveType::Decimal, PrimitiveType::Double,   PrimitiveType::Int16,
                               PrimitiveType::Int32,   PrimitiveType::Int64,    PrimitiveType::SByte,
                               PrimitiveType::Single,  PrimitiveType::TimeSpan, PrimitiveType::DateTime,
                               PrimitiveType::UInt16,  PrimitiveType::UInt32,   PrimitiveType::UInt64};
  for (PrimitiveType t : all) members.push_back({"p" + std::to_string(int(t)), BinaryType::Primitive, t});
  members.push_back({"objs", BinaryType::ObjectArray});
  members.push_back({"strs", BinaryType::StringArray});
  members.push_back({"prims", BinaryType::PrimitiveArray, PrimitiveType::Int64});
  members.push_back({"jag", BinaryType::Object});
  members.push_back({"sys", BinaryType::SystemClass, PrimitiveType::None, "System.Collections.Generic.List`1"});
  members.push_back(kInt("mode"));

  StreamBuilder b;
  b.Header(1).Library(3, "L").ClassTyped(1, "User", members, 3);
  b.Str(2, "DefaultUser");
  for (PrimitiveType t : all) {
    switch (t) {
      // Characters are stored as UTF-8, so their size depends on the value and cannot be looked up
      // by type.
      case PrimitiveType::Char: b.Byte(0xC5).Byte(0xBC); break;  // a two-byte character
      // A decimal is stored as length-prefixed text, again without a fixed size.
      case PrimitiveType::Decimal: b.w.String("12.5"); break;
      default:
        for (size_t i = 0; i < nrbf::Graph::PrimitiveSize(t); ++i) b.Byte(0x11);
    }
  }
  // Object array: a boxed number, a run of nulls, a string, a reference.
  b.w.Record(nrbf::RecordType::ArraySingleObject);
  // The array announces six elements: one boxed number, three nulls from a single run, one string
  // and one reference.
  b.I32(30).I32(6).Typed(PrimitiveType::Int32).I32(5);
  b.w.Record(nrbf::RecordType::ObjectNullMultiple);
  b.I32(3).Str(31, "s").Ref(2);
  b.w.Record(nrbf::RecordType::ArraySingleString);
  b.I32(32).I32(2).Str(33, "a").Null();
  b.w.Record(nrbf::RecordType::ArraySinglePrimitive);
  // Two 64-bit elements, 1 and 2, each written as a low and a high 32-bit half.
  b.I32(34).I32(2).Byte(9).I32(1).I32(0).I32(2).I32(0);
  // A jagged array with offset bounds holding one inner array.
  b.w.Record(nrbf::RecordType::BinaryArray);
  // One dimension of length 2 with lower bound -1. The lower bound is an extra field, and
  // overlooking it would shift the reading of what follows.
  b.I32(35).Byte(4).I32(1).I32(2).I32(-1).Byte(7).Byte(8);
  b.w.Record(nrbf::RecordType::ArraySinglePrimitive);
  b.I32(36).I32(1).Byte(8).I32(42);
  b.Null();
  // A system class with its own typed members.
  b.SystemClassTyped(37, "System.Collections.Generic.List`1",
                     {{"_items", BinaryType::PrimitiveArray, PrimitiveType::Int32}, kInt("_size")});
  // The list's items are a reference to array 38, which is defined after the root record has
  // ended.
  b.Ref(38).I32(1);
  b.I32(1);  // mode
  b.w.Record(nrbf::RecordType::ArraySinglePrimitive);
  b.I32(38).I32(1).Byte(8).I32(7);
  b.End();
  User u;
  std::string error;
  ASSERT_TRUE(Read(b, u, &error)) << error;
  EXPECT_EQ(u.nick, "DefaultUser");
  EXPECT_EQ(u.mode, 1);
}

TEST(UserStream, RecordsNestedUpToTheCapRead) {
  // The root and 64 records nested below it (63 classes, then a null in the innermost one's member).
  StreamBuilder b;
  b.Header(1).Library(2, "L");
  // The member "x" is unknown to User and gets ignored, so depth is the only thing tested. One
  // more class record would put the null at level 65, which is refused.
  for (int i = 0; i < 64; ++i) b.ClassUntyped(i + 1, "User", {"x"});
  b.Null().End();
  User u;
  std::string error;
  ASSERT_TRUE(Read(b, u, &error)) << error;
}

// Whatever shape the stream has, the loaded matrix is 301 by 301. Cells outside that range are
// dropped and positions without a source cell are zero.
TEST(UserStream, MatricesOfOtherShapesKeepWhatFits) {
  struct Case {
    std::string what;
    int rows, cols;
    std::vector<int32_t> bounds;
    // (row, col) of the result -> expected cell
    std::vector<std::tuple<int, int, int32_t>> expect;
  };
  // Lower bounds shift the cells: with {-2, 299} the source cell (2, 0) lands at (0, 299) with
  // value 2000, and (3, 1) at (1, 300) with 3001. Source rows 0 and 1 have negative indexes and
  // are dropped, as are columns 301 and 302.
  const std::vector<Case> cases = {
      {"small", 3, 4, {}, {{2, 3, 2003}, {0, 0, 0}, {3, 0, 0}, {300, 300, 0}}},
      {"wide", 2, 400, {}, {{1, 300, 1300}, {1, 0, 1000}, {2, 0, 0}}},
      {"tall", 500, 1, {}, {{300, 0, 300000}, {0, 1, 0}}},
      {"lower bounds", 4, 4, {-2, 299}, {{0, 299, 2000}, {1, 300, 3001}, {1, 298, 0}}},
      {"empty", 0, 0, {}, {{0, 0, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StreamBuilder b;
    b.Header(1).Library(2, "L").ClassUntyped(1, "User", {"multiplicationSeries"}).Ref(5);
    b.Matrix(5, c.rows, c.cols, Cells(c.rows, c.cols), c.bounds).End();
    User u;
    std::string error;
    ASSERT_TRUE(Read(b, u, &error)) << error;
    ASSERT_TRUE(u.multiplicationSeries);
    EXPECT_EQ(u.multiplicationSeries->rows(), 301);
    EXPECT_EQ(u.multiplicationSeries->cols(), 301);
    for (auto [r, col, v] : c.expect) EXPECT_EQ((*u.multiplicationSeries)(r, col), v) << r << "," << col;
  }
}

TEST(UserStream, MatrixOfOtherElementTypes) {
  // Int16 cells, and cells as boxed values with nulls in an object array.
  StreamBuilder b;
  b.Header(1).Library(2, "L").ClassUntyped(1, "User", {"multiplicationSeries", "divisionSeries"}).Ref(5).Ref(6);
  b.w.Record(nrbf::RecordType::BinaryArray);
  // One row of two 16-bit cells: 03 00 is 3 and ff ff is -1, so the sign must survive the
  // widening.
  b.I32(5).Byte(2).I32(2).I32(1).I32(2).Byte(0).Byte(7).Byte(3).Byte(0).Byte(0xff).Byte(0xff);
  b.w.Record(nrbf::RecordType::BinaryArray);
  b.I32(6).Byte(2).I32(2).I32(2).I32(2).Byte(2);
  b.Typed(PrimitiveType::Int32).I32(4);
  b.w.Record(nrbf::RecordType::ObjectNullMultiple256);
  // The run fills (0, 1) and (1, 0), which read as zero, and leaves (1, 1) for the boxed 5 that
  // follows.
  b.Byte(2);
  b.Typed(PrimitiveType::Byte).Byte(5);
  b.End();
  User u;
  std::string error;
  ASSERT_TRUE(Read(b, u, &error)) << error;
  EXPECT_EQ((*u.multiplicationSeries)(0, 0), 3);
  EXPECT_EQ((*u.multiplicationSeries)(0, 1), -1);
  EXPECT_EQ((*u.divisionSeries)(0, 0), 4);
  EXPECT_EQ((*u.divisionSeries)(0, 1), 0);
  EXPECT_EQ((*u.divisionSeries)(1, 1), 5);
}

// A language code may arrive as a plain integer or as an enum object holding "value__". The codes
// 31 and -1 are both expected to load as EN rather than fail.
TEST(UserStream, LanguageCodeForms) {
  const std::vector<std::pair<int32_t, LanguageCode>> codes = {
      {3, LanguageCode::PL}, {30, LanguageCode::UK}, {31, LanguageCode::EN}, {-1, LanguageCode::EN}};
  for (auto [code, expected] : codes) {
    SCOPED_TRACE(code);
    StreamBuilder plain;
    plain.Header(1).Library(2, "L").ClassTyped(1, "User", {kInt("langCode")}).I32(code).End();
    User u;
    ASSERT_TRUE(Read(plain, u));
    EXPECT_EQ(u.langCode, expected);
  }
  StreamBuilder noValue;
  noValue.Header(1).Library(2, "L").ClassUntyped(1, "User", {"langCode"});
  // An enum object without "value__" offers no number to read, so the load must fail instead of
  // picking a default.
  noValue.ClassTyped(3, "Orveli.LanguageCode", {kInt("other")}).I32(1).End();
  User u;
  EXPECT_FALSE(Read(noValue, u));
}

TEST(UserStream, MembersOfWrongTypesOrRangesFail) {
  struct Case {
    std::string what;
    StreamBuilder b;
  };
  std::vector<Case> cases(4);
  cases[0].what = "nick as a number";
  cases[0].b.Header(1).Library(2, "L").ClassUntyped(1, "User", {"nick"}).Typed(PrimitiveType::Int32).I32(1).End();
  cases[1].what = "mode beyond 32 bits";
  cases[1].b.Header(1).Library(2, "L").ClassUntyped(1, "User", {"mode"}).Typed(PrimitiveType::Int64);
  // The low half is 0 and the high half 1, which makes 4294967296. Keeping just the low 32 bits
  // would turn it into a plausible 0, so the range check has to come before the conversion.
  cases[1].b.I32(0).I32(1).End();
  cases[2].what = "matrix as a string";
  cases[2].b.Header(1).Library(2, "L").ClassUntyped(1, "User", {"divisionSeries"}).Str(3, "m").End();
  cases[3].what = "flag as a string";
  // The text "true" is not converted to a flag; the stored type has to fit the member.
  cases[3].b.Header(1).Library(2, "L").ClassUntyped(1, "User", {"showCubes"}).Str(3, "true").End();
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    User u;
    std::string error;
    EXPECT_FALSE(Read(c.b, u, &error));
    // A failure must also leave a message, since that is what a caller can log.
    EXPECT_FALSE(error.empty());
  }
}
