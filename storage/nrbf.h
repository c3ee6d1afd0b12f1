// Reading and writing binary serialisation streams in the [MS-NRBF] format.
//
// Parse() reads any conformant stream into an object graph: every object-defining record (class
// records of all kinds, strings, all array records) becomes an Object in a table by id; member values
// and array elements are Values (null, primitive, or a reference to an object id). Inline records
// become references too, so forward references and inline objects look the same to a consumer.
// Untrusted input is expected: every length and count is checked against what remains of the stream
// and against fixed caps before anything is allocated, nesting is bounded, duplicate and dangling
// object ids are errors. Parse never throws for bad input; it returns false with a message.
//
// Writer (storage/nrbf_writer.h) emits records one by one. The reader is storage/nrbf_reader.cpp.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace nrbf {

enum class RecordType : uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
  MethodCall = 21,
  MethodReturn = 22,
};

enum class BinaryType : uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

enum class PrimitiveType : uint8_t {
  None = 0,
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

enum class BinaryArrayType : uint8_t {
  Single = 0,
  Jagged = 1,
  Rectangular = 2,
  SingleOffset = 3,
  JaggedOffset = 4,
  RectangularOffset = 5,
};

// Limits applied to untrusted streams.
inline constexpr int kMaxDepth = 64;                // nested inline records
inline constexpr size_t kMaxValueSlots = 1u << 21;  // member values + object array elements in total
inline constexpr int kMaxRank = 32;
inline constexpr size_t kMaxStringBytes = 1u << 24;

// One of the eight integer types (Boolean is not one of them).
bool IsInteger(PrimitiveType type);

struct Value {
  enum class Kind : uint8_t { Null, Primitive, Reference };
  Kind kind = Kind::Null;
  PrimitiveType type = PrimitiveType::None;  // for primitives
  int32_t ref = 0;                           // object id for references; string index for text types
  union {
    int64_t i;
    uint64_t u;
    double d;
  } num{0};

  bool IsIntegral() const;
  // The value as a signed 64-bit integer when it is an integral primitive (Boolean included) that
  // fits; false otherwise.
  bool AsInt64(int64_t& out) const;
};

struct MemberType {
  BinaryType binaryType = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::None;  // Primitive and PrimitiveArray
  std::string className;                          // SystemClass and Class
};

struct ClassInfo {
  std::string name;
  std::vector<std::string> memberNames;
  bool hasTypes = false;
  std::vector<MemberType> memberTypes;  // when hasTypes
};

struct Object {
  enum class Kind : uint8_t { Class, String, Array };
  Kind kind = Kind::Class;

  // Class: index into Graph::classes (metadata) and the member values in member order.
  size_t classIndex = 0;
  std::vector<Value> members;

  // String.
  std::string text;

  // Array. Fixed-size primitive elements stay in the stream buffer (little-endian) at `dataOffset`;
  // other elements are `elements`.
  BinaryArrayType arrayType = BinaryArrayType::Single;
  std::vector<int32_t> lengths;
  std::vector<int32_t> lowerBounds;
  MemberType elementType;
  uint64_t elementCount = 0;
  bool rawPrimitive = false;
  size_t dataOffset = 0;
  std::vector<Value> elements;
};

struct Graph {
  int32_t rootId = 0;
  int32_t headerId = 0;
  int32_t majorVersion = 0;
  int32_t minorVersion = 0;
  std::deque<ClassInfo> classes;  // stable addresses while nested records add more
  std::vector<Object> objects;
  std::unordered_map<int32_t, size_t> objectById;
  std::vector<std::string> strings;  // text of Char, Decimal and String primitives
  std::unordered_map<int32_t, std::string> libraries;
  const uint8_t* data = nullptr;  // the parsed buffer; raw array elements point into it
  size_t size = 0;

  const Object* Find(int32_t id) const;
  const ClassInfo& ClassOf(const Object& object) const { return classes[object.classIndex]; }
  // Size in bytes of one element of a fixed-size primitive type; 0 for variable-size and Null.
  static size_t PrimitiveSize(PrimitiveType type);
  // Decodes one fixed-size primitive of `type` (little-endian) at `p` into `v`.
  static void DecodeFixed(PrimitiveType type, const uint8_t* p, Value& v);
  // Element `index` (below elementCount) of an array whose elements stay in the buffer (rawPrimitive).
  Value RawElement(const Object& array, size_t index) const;
};

// Parses the stream in `data` (which must outlive `graph`, for raw array elements).
bool Parse(const uint8_t* data, size_t size, Graph& graph, std::string& error);

}  // namespace nrbf
