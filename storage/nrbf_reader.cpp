// The stream reader: Parse() walks the records of an untrusted stream into a Graph, checking every
// length and count against what remains and against the caps before it allocates.
#include <cstring>
#include <limits>

#include "storage/nrbf.h"

namespace nrbf {

namespace {

bool IsValidPrimitive(uint8_t t) { return t >= 1 && t <= 18 && t != 4; }

class Parser {
 public:
  Parser(const uint8_t* data, size_t size, Graph& graph, std::string& error)
      : m_data(data), m_size(size), m_graph(graph), m_error(error) {}

  // Reads the header, then one top-level record after another until MessageEnd; bytes after that
  // record are not looked at. Each record's value is dropped, because the objects themselves have
  // already been stored in m_graph by AddObject.
  bool Run() {
    // Raw primitive arrays are kept as offsets into this buffer, so it must stay alive for as long
    // as their elements are read through the graph.
    m_graph.data = m_data;
    m_graph.size = m_size;
    uint8_t type = 0;
    if (!U8(type)) return false;
    if (type != static_cast<uint8_t>(RecordType::SerializedStreamHeader))
      return Fail("the stream does not start with a serialization header");
    if (!I32(m_graph.rootId) || !I32(m_graph.headerId) || !I32(m_graph.majorVersion) || !I32(m_graph.minorVersion))
      return false;
    if (m_graph.majorVersion != 1 || m_graph.minorVersion != 0) return Fail("unsupported stream version");

    while (true) {
      if (!U8(type)) return false;
      if (type == static_cast<uint8_t>(RecordType::MessageEnd)) break;
      Value ignored;
      uint32_t nulls = 0;
      if (!ReadRecordBody(type, ignored, nulls, 0)) return false;
    }
    return CheckReferences();
  }

 private:
  // Returns false so that callers can write "return Fail(...)". Only the first message is kept: an
  // outer caller that fails again on the way out does not hide the original cause or its position.
  bool Fail(const std::string& message) {
    if (m_error.empty()) m_error = message + " (at byte " + std::to_string(m_pos) + ")";
    return false;
  }
  // Cannot wrap, because m_pos moves forward only after a check that the bytes are there and so
  // never passes m_size.
  size_t Remaining() const { return m_size - m_pos; }
  bool Need(size_t n) {
    if (Remaining() < n) return Fail("the stream is cut short");
    return true;
  }
  bool U8(uint8_t& v) {
    if (!Need(1)) return false;
    v = m_data[m_pos++];
    return true;
  }
  bool I32(int32_t& v) {
    if (!Need(4)) return false;
    // Copied rather than read through a cast pointer, since the fields sit at arbitrary, possibly
    // unaligned offsets.
    std::memcpy(&v, m_data + m_pos, 4);
    m_pos += 4;
    return true;
  }
  bool Count(int32_t& v, const char* what) {
    if (!I32(v)) return false;
    if (v < 0) return Fail(std::string("negative ") + what);
    return true;
  }
  // Reads a length of seven bits per byte, lowest bits first, then that many bytes of text. The
  // bytes 0xac 0x02 give 0x2c + (2 << 7) = 300.
  bool String(std::string& out) {
    uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
      uint8_t b = 0;
      if (!U8(b)) return false;
      // The fifth byte may add only three bits, which keeps the length below 2^31. The mask also
      // covers the continuation bit, so a sixth byte is never read and the shift stays within 32
      // bits.
      if (shift == 28 && (b & 0xf8) != 0) return Fail("bad string length");
      length |= static_cast<uint32_t>(b & 0x7f) << shift;
      if ((b & 0x80) == 0) break;
    }
    if (length > kMaxStringBytes) return Fail("string too long");
    if (!Need(length)) return false;
    out.assign(reinterpret_cast<const char*>(m_data + m_pos), length);
    m_pos += length;
    return true;
  }
  // Charges n values against one budget for the whole stream, so many modest lists cannot add up
  // to a huge allocation. Comparing with what is left, instead of adding first, keeps a very large
  // n from overflowing the sum.
  bool Slots(size_t n) {
    if (n > kMaxValueSlots - m_slots) return Fail("too many values in the stream");
    m_slots += n;
    return true;
  }

  // A primitive value without a record header.
  bool Primitive(PrimitiveType type, Value& v) {
    v.kind = Value::Kind::Primitive;
    v.type = type;
    // A width of zero marks the types whose size depends on their content, or that have none; the
    // switch below handles those.
    size_t width = Graph::PrimitiveSize(type);
    if (width > 0) {
      if (!Need(width)) return false;
      const uint8_t* p = m_data + m_pos;
      m_pos += width;
      Graph::DecodeFixed(type, p, v);
      return true;
    }
    switch (type) {
      case PrimitiveType::Null: v.kind = Value::Kind::Null; return true;
      case PrimitiveType::Char: {
        uint8_t lead = 0;
        if (!U8(lead)) return false;
        // The lead byte tells how many more bytes belong to the character: 0x41 needs none, 0xc3
        // one, 0xe2 two and 0xf0 three. Any other pattern gives 4, which is refused on the next
        // line.
        size_t extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xe ? 2 : (lead >> 3) == 0x1e ? 3 : 4;
        if (extra > 3) return Fail("bad character");
        if (!Need(extra)) return false;
        v.ref = static_cast<int32_t>(m_graph.strings.size());
        // The lead byte has already been consumed, so the text starts one byte before m_pos and is
        // extra + 1 bytes long.
        m_graph.strings.emplace_back(reinterpret_cast<const char*>(m_data + m_pos - 1), extra + 1);
        m_pos += extra;
        return true;
      }
      case PrimitiveType::Decimal:
      case PrimitiveType::String: {
        std::string text;
        if (!String(text)) return false;
        // The index is taken before the append, so it is the position the new text will have. A
        // Decimal is stored as its text too and is not converted here.
        v.ref = static_cast<int32_t>(m_graph.strings.size());
        m_graph.strings.push_back(std::move(text));
        return true;
      }
      default: return Fail("bad primitive type");
    }
  }

  bool PrimitiveTypeByte(PrimitiveType& out) {
    uint8_t t = 0;
    if (!U8(t)) return false;
    if (!IsValidPrimitive(t)) return Fail("bad primitive type");
    out = static_cast<PrimitiveType>(t);
    return true;
  }

  bool ClassInfoBody(ClassInfo& info, int32_t& objectId) {
    int32_t count = 0;
    if (!I32(objectId) || !String(info.name) || !Count(count, "member count")) return false;
    // Each member needs at least one byte for its name.
    if (static_cast<size_t>(count) > Remaining()) return Fail("member count exceeds the stream");
    // Pays for the member values of the object that carries this class description. Later objects
    // that reuse the description pay for their own in ClassRecord.
    if (!Slots(static_cast<size_t>(count))) return false;
    info.memberNames.resize(static_cast<size_t>(count));
    for (auto& name : info.memberNames) {
      if (!String(name)) return false;
    }
    return true;
  }

  // Reads what follows a type byte, for class members and array elements alike. How much there is
  // depends on the type: one byte for primitives and primitive arrays, a name for a system class,
  // a name and a library id for other classes, and nothing for the rest. The library id is read
  // only to move past it.
  bool AdditionalInfo(MemberType& type) {
    int32_t libraryId = 0;
    switch (type.binaryType) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        if (!PrimitiveTypeByte(type.primitive)) return false;
        if (type.binaryType == BinaryType::Primitive &&
            (type.primitive == PrimitiveType::Null || type.primitive == PrimitiveType::String))
          return Fail("bad primitive member type");
        return true;
      case BinaryType::SystemClass: return String(type.className);
      case BinaryType::Class: return String(type.className) && I32(libraryId);
      default: return true;
    }
  }

  // The stream holds the type bytes of all members first and their extra details afterwards, hence
  // two passes. For an Int32 member followed by a String member that is two type bytes, then a
  // single primitive type byte for the first. One Need call covers the whole first pass.
  bool MemberTypes(ClassInfo& info) {
    info.hasTypes = true;
    info.memberTypes.resize(info.memberNames.size());
    if (!Need(info.memberTypes.size())) return false;
    for (auto& t : info.memberTypes) {
      uint8_t b = m_data[m_pos++];
      if (b > 7) return Fail("bad member type");
      t.binaryType = static_cast<BinaryType>(b);
    }
    for (auto& t : info.memberTypes) {
      if (!AdditionalInfo(t)) return false;
    }
    return true;
  }

  // The map entry is made first, with the index the object is about to get, so a duplicate id is
  // refused before the list changes.
  bool AddObject(int32_t id, Object&& object) {
    if (!m_graph.objectById.emplace(id, m_graph.objects.size()).second) return Fail("duplicate object id");
    m_graph.objects.push_back(std::move(object));
    return true;
  }

  // Reads `count` values: records, or raw primitives where the class's member types say so.
  bool Values(std::vector<Value>& out, size_t count, const ClassInfo* typed, int depth) {
    out.resize(count);
    size_t i = 0;
    while (i < count) {
      // Such a member has no record header, so its bytes must be decoded directly; taking the
      // first one for a record type would put the rest of the stream out of step. When `typed` is
      // set, its memberTypes must have `count` entries.
      if (typed && typed->memberTypes[i].binaryType == BinaryType::Primitive) {
        if (!Primitive(typed->memberTypes[i].primitive, out[i])) return false;
        ++i;
        continue;
      }
      uint32_t nulls = 0;
      if (!ReadValueRecord(out[i], nulls, depth)) return false;
      if (nulls > 0) {
        // With count 5 and i at 1, a run of 3 moves i to 4, while a run of 5 is refused because
        // only 4 places are left.
        if (nulls > count - i) return Fail("null run longer than its list");
        if (typed) {
          for (size_t k = i; k < i + nulls; ++k) {
            if (typed->memberTypes[k].binaryType == BinaryType::Primitive) return Fail("null for a primitive member");
          }
        }
        // out[i .. i + nulls) are already null.
        i += nulls;
        continue;
      }
      ++i;
    }
    return true;
  }

  // A record in a value position; `nulls` > 0 when it was a run of nulls (ObjectNull counts as 1).
  bool ReadValueRecord(Value& v, uint32_t& nulls, int depth) {
    uint8_t type = 0;
    // Library records may stand in front of a value without being one, so they are stored and
    // skipped until the record that fills the place is found.
    while (true) {
      if (!U8(type)) return false;
      if (type != static_cast<uint8_t>(RecordType::BinaryLibrary)) break;
      if (!Library()) return false;
    }
    if (type == static_cast<uint8_t>(RecordType::MessageEnd) ||
        type == static_cast<uint8_t>(RecordType::SerializedStreamHeader))
      return Fail("unexpected record in a value");
    return ReadRecordBody(type, v, nulls, depth);
  }

  bool Library() {
    int32_t id = 0;
    std::string name;
    if (!I32(id) || !String(name)) return false;
    // A repeated library id replaces the earlier name and is not an error.
    m_graph.libraries[id] = std::move(name);
    return true;
  }

  // Reads an object either with its own class description or, for ClassWithId, with one seen
  // earlier. The member values follow in both cases, and `v` receives a reference to the object,
  // not its content.
  bool ClassRecord(RecordType type, Value& v, int depth) {
    ClassInfo info;
    int32_t objectId = 0;
    size_t classIndex = 0;
    if (type == RecordType::ClassWithId) {
      int32_t metadataId = 0;
      if (!I32(objectId) || !I32(metadataId)) return false;
      // The metadata id is the object id of an earlier record that carried a class description.
      // Unlike an object reference it cannot point forward, since the members could not be read
      // without knowing their layout.
      auto it = m_metadataById.find(metadataId);
      if (it == m_metadataById.end()) return Fail("class record refers to unknown metadata");
      classIndex = it->second;
      if (!Slots(m_graph.classes[classIndex].memberNames.size())) return false;
    } else {
      if (!ClassInfoBody(info, objectId)) return false;
      bool typed = type == RecordType::ClassWithMembersAndTypes || type == RecordType::SystemClassWithMembersAndTypes;
      if (typed && !MemberTypes(info)) return false;
      if (type == RecordType::ClassWithMembersAndTypes || type == RecordType::ClassWithMembers) {
        int32_t libraryId = 0;
        if (!I32(libraryId)) return false;
      }
      classIndex = m_graph.classes.size();
      m_graph.classes.push_back(std::move(info));
      // Entered before the members are read, so that a nested object of the same class can already
      // refer to this description.
      m_metadataById[objectId] = classIndex;
    }
    Object object;
    object.kind = Object::Kind::Class;
    object.classIndex = classIndex;
    const ClassInfo& meta = m_graph.classes[classIndex];
    // Register before reading members, so that a duplicate id fails early.
    if (!AddObject(objectId, Object{})) return false;
    // The empty object just added holds the place while the members are read. Nested objects are
    // appended behind it, so the index stays right even as the list grows, and the finished object
    // is moved in at the end.
    size_t slot = m_graph.objectById[objectId];
    std::vector<Value> members;
    if (!Values(members, meta.memberNames.size(), meta.hasTypes ? &meta : nullptr, depth + 1)) return false;
    object.members = std::move(members);
    m_graph.objects[slot] = std::move(object);
    v.kind = Value::Kind::Reference;
    v.ref = objectId;
    return true;
  }

  // BinaryArray spells out kind, rank, lengths, lower bounds and element type. The three short
  // array records carry only an id and a length, plus a type byte for primitives, and are filled
  // in as one dimension starting at 0.
  bool ArrayRecord(RecordType type, Value& v, int depth) {
    Object array;
    array.kind = Object::Kind::Array;
    int32_t objectId = 0;
    if (type == RecordType::BinaryArray) {
      uint8_t kind = 0;
      int32_t rank = 0;
      if (!I32(objectId) || !U8(kind)) return false;
      if (kind > 5) return Fail("bad array type");
      array.arrayType = static_cast<BinaryArrayType>(kind);
      if (!Count(rank, "array rank")) return false;
      if (rank < 1 || rank > kMaxRank) return Fail("bad array rank");
      bool single = array.arrayType == BinaryArrayType::Single || array.arrayType == BinaryArrayType::SingleOffset ||
                    array.arrayType == BinaryArrayType::Jagged || array.arrayType == BinaryArrayType::JaggedOffset;
      if (single && rank != 1) return Fail("bad array rank");
      array.lengths.resize(static_cast<size_t>(rank));
      for (auto& length : array.lengths) {
        if (!Count(length, "array length")) return false;
      }
      array.lowerBounds.assign(static_cast<size_t>(rank), 0);
      // Kinds 3 to 5 are the offset forms, which store one lower bound per dimension; for the
      // others the bounds stay at zero and no bytes are read.
      if (kind >= 3) {
        for (auto& bound : array.lowerBounds) {
          if (!I32(bound)) return false;
        }
      }
      uint8_t elementType = 0;
      if (!U8(elementType)) return false;
      if (elementType > 7) return Fail("bad array element type");
      array.elementType.binaryType = static_cast<BinaryType>(elementType);
      if (!AdditionalInfo(array.elementType)) return false;
    } else {
      int32_t length = 0;
      if (!I32(objectId) || !Count(length, "array length")) return false;
      array.arrayType = BinaryArrayType::Single;
      array.lengths = {length};
      array.lowerBounds = {0};
      if (type == RecordType::ArraySinglePrimitive) {
        array.elementType.binaryType = BinaryType::Primitive;
        if (!PrimitiveTypeByte(array.elementType.primitive)) return false;
        if (array.elementType.primitive == PrimitiveType::Null || array.elementType.primitive == PrimitiveType::String)
          return Fail("bad primitive array type");
      } else {
        array.elementType.binaryType = type == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
      }
    }

    // Lengths 3 and 4 give 12 elements, and a zero length gives an empty array. The cap is tested
    // after each factor, so the product is bounded before the next multiplication.
    uint64_t count = 1;
    for (int32_t length : array.lengths) {
      count *= static_cast<uint64_t>(length);
      if (count > kMaxValueSlots * 64ull) return Fail("array too large");
    }
    array.elementCount = count;
    if (!AddObject(objectId, Object{})) return false;
    size_t slot = m_graph.objectById[objectId];

    if (array.elementType.binaryType == BinaryType::Primitive) {
      PrimitiveType pt = array.elementType.primitive;
      size_t width = Graph::PrimitiveSize(pt);
      if (width > 0) {
        // Dividing avoids an overflow in count * width. With 20 bytes left and a width of 8, 20 /
        // 8 = 2, so a count of 3 is refused.
        if (count > Remaining() / width) return Fail("array exceeds the stream");
        array.rawPrimitive = true;
        // The elements are not decoded or copied: only their position is kept and the bytes are
        // skipped. That is why this branch takes nothing from the Slots budget.
        array.dataOffset = m_pos;
        m_pos += static_cast<size_t>(count) * width;
      } else {
        // Even the shortest element of these types, a one-byte character or an empty text's length
        // byte, takes a byte.
        if (count > Remaining()) return Fail("array exceeds the stream");
        if (!Slots(static_cast<size_t>(count))) return false;
        array.elements.resize(static_cast<size_t>(count));
        for (auto& e : array.elements) {
          if (!Primitive(pt, e)) return false;
        }
      }
    } else {
      // Each element is a record of at least one byte: a count the rest of the stream cannot hold is
      // refused before the list is made. A run of nulls holds many elements in a few bytes, so an
      // array of mostly nulls that is longer than all that follows it is refused as well; a profile's
      // members hold no such array.
      if (count > Remaining()) return Fail("array exceeds the stream");
      if (count > kMaxValueSlots || !Slots(static_cast<size_t>(count))) return Fail("too many values in the stream");
      if (!Values(array.elements, static_cast<size_t>(count), nullptr, depth + 1)) return false;
    }
    m_graph.objects[slot] = std::move(array);
    v.kind = Value::Kind::Reference;
    v.ref = objectId;
    return true;
  }

  // Expects the type byte to be consumed already. Classes and arrays come back here through Values
  // with depth + 1, so the check on the first line bounds the recursion and with it the use of the
  // call stack.
  bool ReadRecordBody(uint8_t typeByte, Value& v, uint32_t& nulls, int depth) {
    if (depth > kMaxDepth) return Fail("records nested too deeply");
    v = Value{};
    nulls = 0;
    RecordType type = static_cast<RecordType>(typeByte);
    switch (type) {
      case RecordType::ClassWithId:
      case RecordType::SystemClassWithMembers:
      case RecordType::ClassWithMembers:
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes: return ClassRecord(type, v, depth);
      case RecordType::BinaryObjectString: {
        int32_t id = 0;
        Object s;
        s.kind = Object::Kind::String;
        if (!I32(id) || !String(s.text)) return false;
        if (!AddObject(id, std::move(s))) return false;
        v.kind = Value::Kind::Reference;
        v.ref = id;
        return true;
      }
      case RecordType::BinaryArray:
      case RecordType::ArraySinglePrimitive:
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString: return ArrayRecord(type, v, depth);
      case RecordType::MemberPrimitiveTyped: {
        PrimitiveType pt = PrimitiveType::None;
        if (!PrimitiveTypeByte(pt)) return false;
        if (pt == PrimitiveType::Null) return Fail("bad primitive type");
        return Primitive(pt, v);
      }
      case RecordType::MemberReference:
        if (!I32(v.ref)) return false;
        v.kind = Value::Kind::Reference;
        // The target may appear later in the stream, so the id is only noted here and looked up by
        // CheckReferences once everything is read.
        m_references.push_back(v.ref);
        return true;
      case RecordType::ObjectNull: nulls = 1; return true;
      case RecordType::ObjectNullMultiple256: {
        uint8_t n = 0;
        if (!U8(n)) return false;
        nulls = n;
        // Values takes nulls == 0 to mean that one ordinary value was read, so an empty run would
        // wrongly fill a place.
        if (n == 0) return Fail("empty null run");
        return true;
      }
      case RecordType::ObjectNullMultiple: {
        int32_t n = 0;
        if (!Count(n, "null count")) return false;
        if (n == 0) return Fail("empty null run");
        nulls = static_cast<uint32_t>(n);
        return true;
      }
      case RecordType::BinaryLibrary: return Library();
      case RecordType::MethodCall:
      case RecordType::MethodReturn: return Fail("method call records are not supported");
      default: return Fail("unknown record type " + std::to_string(typeByte));
    }
  }

  bool CheckReferences() {
    for (int32_t id : m_references) {
      if (!m_graph.Find(id)) {
        // The place of the failing reference was not recorded, so the message gives the end of the
        // stream as its position.
        m_pos = m_size;
        return Fail("reference to an unknown object " + std::to_string(id));
      }
    }
    return true;
  }

  const uint8_t* m_data;
  size_t m_size;
  size_t m_pos = 0;
  // Running total charged by Slots; it never exceeds kMaxValueSlots.
  size_t m_slots = 0;
  Graph& m_graph;
  std::string& m_error;
  // Maps the object id of each record that carried a class description to its index in
  // m_graph.classes.
  std::unordered_map<int32_t, size_t> m_metadataById;
  std::vector<int32_t> m_references;
};

}  // namespace

// Replaces whatever `graph` and `error` held before. After a false return the graph may be partly
// filled, with empty placeholders for objects that were still being read, so it should not be
// used.
bool Parse(const uint8_t* data, size_t size, Graph& graph, std::string& error) {
  graph = Graph{};
  error.clear();
  Parser parser(data, size, graph, error);
  return parser.Run();
}

}  // namespace nrbf
