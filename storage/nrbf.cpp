/*
 * Gives access to the values of a parsed graph: looks up objects by id, converts integral values
 * to a signed 64-bit form, and decodes primitive array elements on demand. Such elements are not
 * stored as Values; their position in the stream buffer is worked out from the array's offset and
 * the element size, and the bytes are then widened into a Value.
 */
#include "storage/nrbf.h"

#include <bit>
#include <cstring>
#include <limits>

namespace nrbf {

// DecodeFixed copies stream bytes straight into native numbers, which is right only with this byte
// order.
static_assert(std::endian::native == std::endian::little, "the stream and raw arrays are little-endian");

bool IsInteger(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64: return true;
    default: return false;
  }
}

bool Value::IsIntegral() const {
  return kind == Kind::Primitive && (type == PrimitiveType::Boolean || IsInteger(type));
}

bool Value::AsInt64(int64_t& out) const {
  if (!IsIntegral()) return false;
  // UInt64 is the one integral type held in num.u; the others are widened into num.i. A value of
  // 2^63 or more does not fit and is refused, leaving out unchanged.
  if (type == PrimitiveType::UInt64) {
    if (num.u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return false;
    out = static_cast<int64_t>(num.u);
    return true;
  }
  out = num.i;
  return true;
}

const Object* Graph::Find(int32_t id) const {
  auto it = objectById.find(id);
  // The pointer leads into the objects vector, so adding objects can invalidate it.
  return it == objectById.end() ? nullptr : &objects[it->second];
}

size_t Graph::PrimitiveSize(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte: return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16: return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single: return 4;
    case PrimitiveType::Double:
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime: return 8;
    default: return 0;
  }
}

// The number of a fixed-size primitive of `type` from its little-endian bytes at `p`.
void Graph::DecodeFixed(PrimitiveType type, const uint8_t* p, Value& v) {
  // Only num is written; the caller sets kind and type. Multi-byte values are copied with memcpy
  // because p may be unaligned. Widening follows the source type's sign: the byte 0xFF gives -1 as
  // SByte and 255 as Byte.
  switch (type) {
    case PrimitiveType::Boolean: v.num.i = p[0] != 0; break;
    case PrimitiveType::Byte: v.num.i = p[0]; break;
    case PrimitiveType::SByte: v.num.i = static_cast<int8_t>(p[0]); break;
    case PrimitiveType::Int16: {
      int16_t x;
      std::memcpy(&x, p, 2);
      v.num.i = x;
      break;
    }
    case PrimitiveType::UInt16: {
      uint16_t x;
      std::memcpy(&x, p, 2);
      v.num.i = x;
      break;
    }
    case PrimitiveType::Int32: {
      int32_t x;
      std::memcpy(&x, p, 4);
      v.num.i = x;
      break;
    }
    case PrimitiveType::UInt32: {
      uint32_t x;
      std::memcpy(&x, p, 4);
      v.num.i = x;
      break;
    }
    case PrimitiveType::Single: {
      float x;
      std::memcpy(&x, p, 4);
      v.num.d = x;
      break;
    }
    case PrimitiveType::Double: std::memcpy(&v.num.d, p, 8); break;
    case PrimitiveType::UInt64: std::memcpy(&v.num.u, p, 8); break;
    default: std::memcpy(&v.num.i, p, 8); break;  // Int64, TimeSpan, DateTime
  }
}

Value Graph::RawElement(const Object& array, size_t index) const {
  const PrimitiveType type = array.elementType.primitive;
  Value v;
  v.kind = Value::Kind::Primitive;
  v.type = type;
  // For an Int32 array at offset 100, element 3 starts at byte 112. Nothing is checked here: the
  // array must be rawPrimitive, the index in range and the parsed buffer still alive.
  DecodeFixed(type, data + array.dataOffset + index * PrimitiveSize(type), v);
  return v;
}

}  // namespace nrbf
