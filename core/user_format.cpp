/*
 * Turns a profile into a binary stream of one class record and back. Writing is a single pass:
 * header, library, class description taken from kMembers, values in the same order, then the
 * matrices, which the values only refer to by id. Reading first parses the stream into a graph of
 * objects; UserReader then finds the root and converts its members one at a time, chosen by name,
 * so their stored order does not matter. A member that the stream lacks keeps whatever the
 * caller's User held before.
 */
#include "core/user_format.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

#include "storage/nrbf_writer.h"

namespace {

using nrbf::BinaryType;
using nrbf::PrimitiveType;
using nrbf::Value;

// Stored as the library of both the profile class and the language enumeration. UserReader
// compares only the class name "User", not this text.
constexpr const char* kLibraryName = "TimesTables, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
constexpr const char* kLanguageClass = "Orveli.LanguageCode";
constexpr const char* kMatrixClass = "System.Int32[,]";

// Object ids inside the stream. They must differ from each other, because a reference finds its
// object by id alone.
constexpr int32_t kRootId = 1;
constexpr int32_t kLibraryId = 2;
constexpr int32_t kNickId = 3;
constexpr int32_t kLanguageId = -4;  // inline value-type objects conventionally get negative ids
constexpr int32_t kMultiplicationId = 5;
constexpr int32_t kDivisionId = 6;

// One row of the class description. The primitive code is written only when type is Primitive; the
// other rows carry None.
struct MemberSpec {
  const char* name;
  BinaryType type;
  PrimitiveType primitive;
};

// The members of "User" in declared order.
constexpr MemberSpec kMembers[] = {
    {"nick", BinaryType::String, PrimitiveType::None},
    {"langCode", BinaryType::Class, PrimitiveType::None},
    {"testWrittenAnswer", BinaryType::Primitive, PrimitiveType::Boolean},
    {"additionalRange", BinaryType::Primitive, PrimitiveType::Boolean},
    {"showCubes", BinaryType::Primitive, PrimitiveType::Boolean},
    {"mode", BinaryType::Primitive, PrimitiveType::Int32},
    {"productRangeTo", BinaryType::Primitive, PrimitiveType::Int32},
    {"productRangeFrom", BinaryType::Primitive, PrimitiveType::Int32},
    {"factorAMinValue", BinaryType::Primitive, PrimitiveType::Int32},
    {"factorAMaxValue", BinaryType::Primitive, PrimitiveType::Int32},
    {"factorBMinValue", BinaryType::Primitive, PrimitiveType::Int32},
    {"factorBMaxValue", BinaryType::Primitive, PrimitiveType::Int32},
    {"divisionSession", BinaryType::Primitive, PrimitiveType::Int32},
    {"multiplicationSession", BinaryType::Primitive, PrimitiveType::Int32},
    {"learnWrittenAnswer", BinaryType::Primitive, PrimitiveType::Int32},
    {"timeForAnswer", BinaryType::Primitive, PrimitiveType::Double},
    {"maxFactor", BinaryType::Primitive, PrimitiveType::Int32},
    {"multiplicationSeries", BinaryType::SystemClass, PrimitiveType::None},
    {"divisionSeries", BinaryType::SystemClass, PrimitiveType::None},
    {"numbersRangeFrom", BinaryType::Primitive, PrimitiveType::Int32},
    {"numbersRangeTo", BinaryType::Primitive, PrimitiveType::Int32},
};

// Computed at compile time from kMembers, so the list of names cannot drift from what is written.
constexpr auto kMemberNames = [] {
  std::array<const char*, std::size(kMembers)> names{};
  for (size_t i = 0; i < names.size(); ++i) names[i] = kMembers[i].name;
  return names;
}();

// Writes the array that a reference with the same id points to. The lengths come before the cells,
// and the reader takes the cells row by row, so cell (r, c) is number r * cols + c. A full 301 x
// 301 matrix has 90601 cells, or 362404 bytes.
void WriteMatrix(nrbf::Writer& w, int32_t id, const IntMatrix& m) {
  w.Record(nrbf::RecordType::BinaryArray);
  w.Int32(id);
  w.Byte(static_cast<uint8_t>(nrbf::BinaryArrayType::Rectangular));
  // The number of dimensions, which sets how many lengths follow. A rectangular array stores no
  // lower bounds, so its indices start at 0.
  w.Int32(2);
  w.Int32(m.rows());
  w.Int32(m.cols());
  w.Byte(static_cast<uint8_t>(BinaryType::Primitive));
  w.Byte(static_cast<uint8_t>(PrimitiveType::Int32));
  w.Int32Array(m.cells().data(), m.cells().size());
}

// --- reading ---

class UserReader {
 public:
  // Only references are kept, so the graph and the error text must outlive the reader.
  UserReader(const nrbf::Graph& g, std::string& error) : m_g(g), m_error(error) {}

  // Members are converted straight into out. After a failure it can hold a mix of new and old
  // values, so it is to be used only when the result is true.
  bool Read(User& out) {
    const nrbf::Object* root = m_g.Find(m_g.rootId);
    if (!root) return Fail("the root object is missing");
    if (root->kind != nrbf::Object::Kind::Class || m_g.ClassOf(*root).name != "User")
      return Fail("the root object is not a User");
    const nrbf::ClassInfo& info = m_g.ClassOf(*root);
    for (size_t i = 0; i < info.memberNames.size(); ++i) {
      // Names and values are parallel lists: entry i of the class description belongs to value i
      // of the object. The first member that cannot be converted ends the reading.
      if (!Member(info.memberNames[i], root->members[i], out)) return false;
    }
    return true;
  }

 private:
  // Returns false so that a caller can store the message and leave in one statement.
  bool Fail(const std::string& message) {
    m_error = message;
    return false;
  }
  bool WrongType(const std::string& member) { return Fail("member " + member + " has the wrong type"); }

  // Null reads as 0. Integers of other widths are accepted when the value fits: 2147483648 is
  // reported as out of range instead of wrapping to a negative number.
  bool Int32(const std::string& name, const Value& v, int32_t& out) {
    if (v.kind == Value::Kind::Null) {
      out = 0;
      return true;
    }
    int64_t x = 0;
    // The type is tested as well, so that a Boolean is refused even if it can be had as a number.
    if (!v.AsInt64(x) || v.type == PrimitiveType::Boolean) return WrongType(name);
    if (x < std::numeric_limits<int32_t>::min() || x > std::numeric_limits<int32_t>::max())
      return Fail("member " + name + " is out of range");
    out = static_cast<int32_t>(x);
    return true;
  }

  // Stricter than the number readers: apart from null, which reads as false, only a stored Boolean
  // passes, so an integer 1 is an error.
  bool Bool(const std::string& name, const Value& v, bool& out) {
    if (v.kind == Value::Kind::Null) {
      out = false;
      return true;
    }
    if (v.kind != Value::Kind::Primitive || v.type != PrimitiveType::Boolean) return WrongType(name);
    out = v.num.i != 0;
    return true;
  }

  // Accepts both floating-point widths and, further down, integers, so a time stored as the
  // integer 20 reads as 20.0. Null reads as 0.
  bool Double(const std::string& name, const Value& v, double& out) {
    if (v.kind == Value::Kind::Null) {
      out = 0;
      return true;
    }
    if (v.kind == Value::Kind::Primitive && (v.type == PrimitiveType::Double || v.type == PrimitiveType::Single)) {
      out = v.num.d;
      return true;
    }
    int64_t x = 0;
    if (v.AsInt64(x) && v.type != PrimitiveType::Boolean) {
      out = static_cast<double>(x);
      return true;
    }
    return WrongType(name);
  }

  // A null name becomes an absent one, which stays distinct from an empty text.
  bool Nick(const Value& v, std::optional<std::string>& out) {
    if (v.kind == Value::Kind::Null) {
      out.reset();
      return true;
    }
    if (v.kind == Value::Kind::Primitive && v.type == PrimitiveType::String) {
      // For a string stored as a primitive, ref is an index into the graph's string table; in the
      // reference case below it is an object id.
      out = m_g.strings[static_cast<size_t>(v.ref)];
      return true;
    }
    const nrbf::Object* o = v.kind == Value::Kind::Reference ? m_g.Find(v.ref) : nullptr;
    if (!o || o->kind != nrbf::Object::Kind::String) return WrongType("nick");
    out = o->text;
    return true;
  }

  // The language is a boxed enumeration: a class record with one member "value__". A plain integer
  // is accepted too. Codes outside the enumeration read as English.
  bool Language(const Value& v, LanguageCode& out) {
    // Null is not a reference, so it goes through Int32 below and gives code 0.
    int32_t code = 0;
    if (v.kind == Value::Kind::Reference) {
      const nrbf::Object* o = m_g.Find(v.ref);
      if (!o || o->kind != nrbf::Object::Kind::Class) return WrongType("langCode");
      const nrbf::ClassInfo& info = m_g.ClassOf(*o);
      bool found = false;
      for (size_t i = 0; i < info.memberNames.size(); ++i) {
        if (info.memberNames[i] == "value__") {
          if (!Int32("langCode", o->members[i], code)) return false;
          found = true;
        }
      }
      // Without this a class record of another kind would pass silently as code 0.
      if (!found) return WrongType("langCode");
    } else if (!Int32("langCode", v, code)) {
      return false;
    }
    out = code >= 0 && code < LANGUAGE_CODE_COUNT ? static_cast<LanguageCode>(code) : LanguageCode::EN;
    return true;
  }

  // A two-dimensional array of integers. Whatever its shape, the result is SERIES_SIZE square: cells
  // whose indices (lower bounds included) fall inside are kept, the others dropped, missing ones are 0.
  bool Matrix(const std::string& name, const Value& v, std::optional<IntMatrix>& out) {
    // An absent matrix stays absent; it is not replaced by one full of zeros.
    if (v.kind == Value::Kind::Null) {
      out.reset();
      return true;
    }
    const nrbf::Object* o = v.kind == Value::Kind::Reference ? m_g.Find(v.ref) : nullptr;
    // Two lengths are required because the code below reads lengths and lower bounds at 0 and 1.
    // Jagged arrays are refused since their elements are arrays, not numbers.
    if (!o || o->kind != nrbf::Object::Kind::Array || o->lengths.size() != 2 ||
        o->arrayType == nrbf::BinaryArrayType::Jagged || o->arrayType == nrbf::BinaryArrayType::JaggedOffset)
      return WrongType(name);
    const int n = User::SERIES_SIZE;
    const int64_t rows = o->lengths[0];
    const int64_t cols = o->lengths[1];
    const int64_t rowBase = o->lowerBounds[0];
    const int64_t colBase = o->lowerBounds[1];
    IntMatrix m(n, n);
    bool int32Raw = o->rawPrimitive && o->elementType.primitive == PrimitiveType::Int32;
    if (int32Raw && rows == n && cols == n && rowBase == 0 && colBase == 0) {
      // The usual case, an array of exactly the result's shape, is copied as one block. The bytes
      // are taken as they stand, so this relies on the machine using the stream's little-endian
      // order.
      std::memcpy(m.cells().data(), m_g.data + o->dataOffset, static_cast<size_t>(n) * n * 4);
      out = std::move(m);
      return true;
    }
    // Decided once from the declared element type, so even an array with no cells in range is
    // refused. Elements not declared as primitives are judged one at a time by Int32 in the loop.
    if (o->elementType.binaryType == BinaryType::Primitive && !nrbf::IsInteger(o->elementType.primitive))
      return WrongType(name);
    // Only the stored rows and columns that land inside the result are visited.
    const int64_t rFirst = std::max<int64_t>(0, -rowBase), rEnd = std::min<int64_t>(rows, n - rowBase);
    // With 10 stored columns and lower bound -2 this gives cFirst = 2 and cEnd = 10, so stored
    // columns 2 to 9 land in 0 to 7. With 5 columns from lower bound 300, cEnd is 1 and only
    // column 300 is kept. If nothing overlaps, the end is not above the start and the loop does
    // not run.
    const int64_t cFirst = std::max<int64_t>(0, -colBase), cEnd = std::min<int64_t>(cols, n - colBase);
    for (int64_t r = rFirst; r < rEnd; ++r) {
      const int64_t a = rowBase + r;
      for (int64_t c = cFirst; c < cEnd; ++c) {
        const int64_t b = colBase + c;
        // Uses the stored width, not the result's: in an array 10 columns wide, r = 2 and c = 3 is
        // element 23.
        const size_t index = static_cast<size_t>(r * cols + c);
        int32_t cell = 0;
        // Raw elements are decoded from the stream's bytes one by one; the others already exist as
        // parsed values.
        if (o->rawPrimitive) {
          if (!Int32(name, m_g.RawElement(*o, index), cell)) return false;
        } else if (!Int32(name, o->elements[index], cell)) {
          return false;
        }
        m(static_cast<int>(a), static_cast<int>(b)) = cell;
      }
    }
    out = std::move(m);
    return true;
  }

  // Links stored names to fields. A new member needs a row in kMembers, its value written at the
  // same position in Serialize, and a line here.
  bool Member(const std::string& name, const Value& v, User& u) {
    if (name == "nick") return Nick(v, u.nick);
    if (name == "langCode") return Language(v, u.langCode);
    if (name == "testWrittenAnswer") return Bool(name, v, u.testWrittenAnswer);
    if (name == "additionalRange") return Bool(name, v, u.additionalRange);
    if (name == "showCubes") return Bool(name, v, u.showCubes);
    if (name == "mode") return Int32(name, v, u.mode);
    if (name == "productRangeTo") return Int32(name, v, u.productRangeTo);
    if (name == "productRangeFrom") return Int32(name, v, u.productRangeFrom);
    if (name == "factorAMinValue") return Int32(name, v, u.factorAMinValue);
    if (name == "factorAMaxValue") return Int32(name, v, u.factorAMaxValue);
    if (name == "factorBMinValue") return Int32(name, v, u.factorBMinValue);
    if (name == "factorBMaxValue") return Int32(name, v, u.factorBMaxValue);
    if (name == "divisionSession") return Int32(name, v, u.divisionSession);
    if (name == "multiplicationSession") return Int32(name, v, u.multiplicationSession);
    if (name == "learnWrittenAnswer") return Int32(name, v, u.learnWrittenAnswer);
    if (name == "timeForAnswer") return Double(name, v, u.timeForAnswer);
    if (name == "maxFactor") return Int32(name, v, u.maxFactor);
    if (name == "multiplicationSeries") return Matrix(name, v, u.multiplicationSeries);
    if (name == "divisionSeries") return Matrix(name, v, u.divisionSeries);
    if (name == "numbersRangeFrom") return Int32(name, v, u.numbersRangeFrom);
    if (name == "numbersRangeTo") return Int32(name, v, u.numbersRangeTo);
    return true;  // a member User does not have
  }

  const nrbf::Graph& m_g;
  std::string& m_error;
};

}  // namespace

std::vector<uint8_t> RecordFormat<User>::Serialize(const User& u) {
  nrbf::Writer w;
  size_t cells = (u.multiplicationSeries ? u.multiplicationSeries->cells().size() : 0) +
                 (u.divisionSeries ? u.divisionSeries->cells().size() : 0);
  // Four bytes per cell plus room for the rest. Two full matrices give 181202 * 4 + 1024 = 725832
  // bytes.
  w.Reserve(1024 + cells * 4);

  w.Header(kRootId);
  w.Library(kLibraryId, kLibraryName);

  w.Record(nrbf::RecordType::ClassWithMembersAndTypes);
  w.Int32(kRootId);
  w.String("User");
  w.Int32(static_cast<int32_t>(std::size(kMembers)));
  // The description goes by columns: all names, then all type codes, then the extra details. A
  // String has no details, so it adds nothing to the third part.
  for (const auto& m : kMembers) w.String(m.name);
  for (const auto& m : kMembers) w.Byte(static_cast<uint8_t>(m.type));
  for (const auto& m : kMembers) {
    switch (m.type) {
      case BinaryType::Primitive: w.Byte(static_cast<uint8_t>(m.primitive)); break;
      case BinaryType::Class:
        w.String(kLanguageClass);
        w.Int32(kLibraryId);
        break;
      case BinaryType::SystemClass: w.String(kMatrixClass); break;
      default: break;
    }
  }
  // The library of the profile class. From here on the values carry no names, so their order and
  // widths must follow kMembers exactly.
  w.Int32(kLibraryId);

  // Member values.
  if (u.nick) w.ObjectString(kNickId, *u.nick);
  else w.Null();
  // The enumeration is nested in place as a class record with its own one-member description,
  // followed by its value.
  w.Record(nrbf::RecordType::ClassWithMembersAndTypes);
  w.Int32(kLanguageId);
  w.String(kLanguageClass);
  w.Int32(1);
  w.String("value__");
  w.Byte(static_cast<uint8_t>(BinaryType::Primitive));
  w.Byte(static_cast<uint8_t>(PrimitiveType::Int32));
  w.Int32(kLibraryId);
  w.Int32(static_cast<int32_t>(u.langCode));
  w.Byte(u.testWrittenAnswer ? 1 : 0);
  w.Byte(u.additionalRange ? 1 : 0);
  w.Byte(u.showCubes ? 1 : 0);
  // Ten integers in kMembers order, from mode to learnWrittenAnswer.
  for (int32_t v : {u.mode, u.productRangeTo, u.productRangeFrom, u.factorAMinValue, u.factorAMaxValue, u.factorBMinValue,
                    u.factorBMaxValue, u.divisionSession, u.multiplicationSession, u.learnWrittenAnswer})
    w.Int32(v);
  w.Double(u.timeForAnswer);
  w.Int32(u.maxFactor);
  // Only the id is stored here. The array follows the root record, under the same condition, so
  // that each reference has its target.
  if (u.multiplicationSeries) w.Reference(kMultiplicationId);
  else w.Null();
  if (u.divisionSeries) w.Reference(kDivisionId);
  else w.Null();
  w.Int32(u.numbersRangeFrom);
  w.Int32(u.numbersRangeTo);

  if (u.multiplicationSeries) WriteMatrix(w, kMultiplicationId, *u.multiplicationSeries);
  if (u.divisionSeries) WriteMatrix(w, kDivisionId, *u.divisionSeries);
  w.End();
  // The writer is local and finished, so its buffer can be moved out instead of copied.
  return std::move(w.bytes());
}

// If parsing fails, out is left untouched.
bool RecordFormat<User>::Deserialize(const uint8_t* data, size_t size, User& out, std::string& error) {
  nrbf::Graph graph;
  if (!nrbf::Parse(data, size, graph, error)) return false;
  return UserReader(graph, error).Read(out);
}

// The span points to a constant that lives as long as the program, so callers may keep it.
std::span<const char* const> UserMemberNames() { return kMemberNames; }
