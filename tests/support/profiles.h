// Profiles and hand-made streams shared by the storage tests.
#pragma once
#include <cstring>
#include <string>
#include <vector>

#include "core/user.h"
#include "storage/gzip.h"
#include "storage/nrbf_writer.h"

// A new profile as the start-up makes it.
inline User NewProfile(const std::string& nick) {
  User u;
  u.nick = nick;
  u.mode = 1;
  u.productRangeTo = 90000;
  u.productRangeFrom = 1;
  u.divisionSession = 1;
  u.multiplicationSession = 1;
  u.learnWrittenAnswer = 50;
  u.timeForAnswer = 15;
  u.maxFactor = 300;
  // Rows and columns run from 0 to 300, so a factor equal to maxFactor still has a cell.
  u.multiplicationSeries = IntMatrix(301, 301);
  u.divisionSeries = IntMatrix(301, 301);
  return u;
}

// A profile with every member away from its default and most cells non-zero.
inline User BusyProfile() {
  User u = NewProfile("Zosia \xC5\xBB\xC3\xB3\xC5\x82w");
  u.langCode = LanguageCode::UK;
  u.testWrittenAnswer = true;
  u.additionalRange = true;
  u.showCubes = false;
  u.mode = 0;
  u.productRangeTo = 777;
  u.productRangeFrom = -3;
  u.factorAMinValue = 0;
  u.factorAMaxValue = 300;
  u.factorBMinValue = 7;
  u.factorBMaxValue = 299;
  u.divisionSession = 12345;
  u.multiplicationSession = -2147483647 - 1;
  u.learnWrittenAnswer = 2147483647;
  u.timeForAnswer = 0.1 + 0.2;  // not a short decimal
  u.maxFactor = 10;
  // Multiplication cells lie in 0 to 5, division cells in -500 to 499. The dump test relies on the
  // first multiplication row: columns 0 to 3 give 0, 3, 0, 3, so a new formula changes its
  // expected triples.
  for (int a = 0; a < 301; ++a)
    for (int b = 0; b < 301; ++b) {
      (*u.multiplicationSeries)(a, b) = (a * 7 + b * 3) % 6;
      (*u.divisionSeries)(a, b) = (a * 31 + b * 17) % 1000 - 500;
    }
  u.numbersRangeFrom = 3;
  u.numbersRangeTo = 9;
  return u;
}

// Copies the representation, so a comparison tells 0.0 from -0.0 and can match NaNs, which == on
// doubles cannot.
inline uint64_t Bits(double d) {
  uint64_t b;
  std::memcpy(&b, &d, 8);
  return b;
}

inline std::vector<uint8_t> Gzip(const std::vector<uint8_t>& bytes) {
  std::vector<uint8_t> out;
  std::string error;
  gzip::Compress(bytes.data(), bytes.size(), out, error);
  return out;
}

// Builds "User" streams record by record for reader tests.
struct StreamBuilder {
  // The chained methods append to this writer at once, so the call order is the byte order. The
  // builder itself does not check that ids, counts and values fit together.
  nrbf::Writer w;

  StreamBuilder& Header(int32_t root = 1) {
    w.Header(root);
    return *this;
  }
  StreamBuilder& Library(int32_t id, const std::string& name) {
    w.Library(id, name);
    return *this;
  }
  // A class record with member types: `types` holds (name, binary type, primitive or class name).
  struct Member {
    Member(std::string n, nrbf::BinaryType t, nrbf::PrimitiveType p = nrbf::PrimitiveType::None, std::string c = {})
        : name(std::move(n)), type(t), primitive(p), className(std::move(c)) {}
    std::string name;
    nrbf::BinaryType type;
    nrbf::PrimitiveType primitive;
    std::string className;
  };
  // Writes only the description of the class: the caller appends one value per member after it, in
  // the order of `members`. `library` must match the id given to Library().
  StreamBuilder& ClassTyped(int32_t id, const std::string& name, const std::vector<Member>& members, int32_t library = 2) {
    w.Record(nrbf::RecordType::ClassWithMembersAndTypes);
    ClassInfo(id, name, members);
    Types(members);
    w.Int32(library);
    return *this;
  }
  StreamBuilder& SystemClassTyped(int32_t id, const std::string& name, const std::vector<Member>& members) {
    w.Record(nrbf::RecordType::SystemClassWithMembersAndTypes);
    ClassInfo(id, name, members);
    Types(members);
    return *this;
  }
  StreamBuilder& ClassUntyped(int32_t id, const std::string& name, const std::vector<std::string>& names,
                              int32_t library = 2) {
    w.Record(nrbf::RecordType::ClassWithMembers);
    std::vector<Member> members;
    // The Object type is a filler that does not reach the stream, as Types() is not called: this
    // record holds names alone.
    for (const auto& n : names) members.push_back({n, nrbf::BinaryType::Object});
    ClassInfo(id, name, members);
    w.Int32(library);
    return *this;
  }
  // Reuses the member list of the class written earlier under `metadataId`, so only the new
  // object's values follow.
  StreamBuilder& ClassWithId(int32_t id, int32_t metadataId) {
    w.Record(nrbf::RecordType::ClassWithId);
    w.Int32(id);
    w.Int32(metadataId);
    return *this;
  }
  StreamBuilder& I32(int32_t v) {
    w.Int32(v);
    return *this;
  }
  StreamBuilder& Byte(uint8_t v) {
    w.Byte(v);
    return *this;
  }
  StreamBuilder& F64(double v) {
    w.Double(v);
    return *this;
  }
  StreamBuilder& Str(int32_t id, const std::string& s) {
    w.ObjectString(id, s);
    return *this;
  }
  StreamBuilder& Ref(int32_t id) {
    w.Reference(id);
    return *this;
  }
  StreamBuilder& Null() {
    w.Null();
    return *this;
  }
  // Writes the record type and the primitive's type but not the value, which the next call must
  // add: Typed(Int32), then I32(5).
  StreamBuilder& Typed(nrbf::PrimitiveType t) {
    w.Record(nrbf::RecordType::MemberPrimitiveTyped);
    w.Byte(static_cast<uint8_t>(t));
    return *this;
  }
  // A rank-2 Int32 array; cells in row-major order.
  StreamBuilder& Matrix(int32_t id, int32_t rows, int32_t cols, const std::vector<int32_t>& cells,
                        std::vector<int32_t> lowerBounds = {}) {
    // Row r, column c is cells[r * cols + c]: in a 2 by 3 matrix (1, 2) is index 5, the last. The
    // caller must pass rows * cols cells, and either no lower bounds or one for each of the two
    // dimensions.
    w.Record(nrbf::RecordType::BinaryArray);
    w.Int32(id);
    w.Byte(static_cast<uint8_t>(lowerBounds.empty() ? nrbf::BinaryArrayType::Rectangular
                                                    : nrbf::BinaryArrayType::RectangularOffset));
    w.Int32(2);
    w.Int32(rows);
    w.Int32(cols);
    for (int32_t b : lowerBounds) w.Int32(b);
    w.Byte(static_cast<uint8_t>(nrbf::BinaryType::Primitive));
    w.Byte(static_cast<uint8_t>(nrbf::PrimitiveType::Int32));
    w.Int32Array(cells.data(), cells.size());
    return *this;
  }
  StreamBuilder& End() {
    w.End();
    return *this;
  }
  std::vector<uint8_t> Bytes() const { return const_cast<nrbf::Writer&>(w).bytes(); }

 private:
  void ClassInfo(int32_t id, const std::string& name, const std::vector<Member>& members) {
    w.Int32(id);
    w.String(name);
    w.Int32(static_cast<int32_t>(members.size()));
    for (const auto& m : members) w.String(m.name);
  }
  // The type bytes of the whole list come first, then the extra details in the same order, hence
  // two loops. An Int32, an Object and a Class member give three type bytes, then one primitive
  // byte, nothing, and a class name with its library id.
  void Types(const std::vector<Member>& members) {
    for (const auto& m : members) w.Byte(static_cast<uint8_t>(m.type));
    for (const auto& m : members) {
      switch (m.type) {
        case nrbf::BinaryType::Primitive:
        case nrbf::BinaryType::PrimitiveArray: w.Byte(static_cast<uint8_t>(m.primitive)); break;
        case nrbf::BinaryType::SystemClass: w.String(m.className); break;
        case nrbf::BinaryType::Class:
          w.String(m.className);
          // Fixed at 2, the default of ClassTyped(); another `library` passed there does not
          // change it.
          w.Int32(2);
          break;
        default: break;
      }
    }
  }
};
