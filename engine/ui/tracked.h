// Tracked<T>: a field of a UI component that bumps UiRevision when it is given a different value, so
// that a frame in which no field changed can skip layout and the draw list. It reads as the value
// (implicitly, or through value()); writes go through assignment or the compound operators, and
// vectors and colours expose tracked components (`rt->anchoredPosition.y -= 8` is tracked). There is
// deliberately no mutable reference to the value: a write that could bypass the mark does not compile.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/render/color.h"
#include "engine/render/geometry.h"
#include "engine/scene/ref.h"
#include "engine/scene/ui_revision.h"

namespace engine {

// General form for values such as numbers, flags and enums; T needs operator== and a default
// value. Constructing one does not bump the revision, only assignment does.
template <class T>
class Tracked {
 public:
  constexpr Tracked() = default;
  constexpr Tracked(const T& v) : m_value(v) {}
  constexpr Tracked(const Tracked&) = default;
  // Goes through the value assignment, so copying from another field also compares first; a
  // defaulted copy would change the value without a bump.
  Tracked& operator=(const Tracked& o) { return *this = o.m_value; }
  Tracked& operator=(const T& v) {
    // Storing an equal value costs no bump. A float NaN is unequal to itself, so assigning it
    // bumps every time.
    if (!(m_value == v)) {
      m_value = v;
      UiRevision::Bump();
    }
    return *this;
  }
  operator const T&() const { return m_value; }
  const T& value() const { return m_value; }

  // The compound operators compute first, then cast to T and assign, so a step that leaves the
  // value as it was does not bump. On an int field, 5 *= 0.5f computes 2.5 and stores 2.
  template <class U>
  Tracked& operator+=(const U& d) {
    return *this = static_cast<T>(m_value + d);
  }
  template <class U>
  Tracked& operator-=(const U& d) {
    return *this = static_cast<T>(m_value - d);
  }
  template <class U>
  Tracked& operator*=(const U& d) {
    return *this = static_cast<T>(m_value * d);
  }
  template <class U>
  Tracked& operator/=(const U& d) {
    return *this = static_cast<T>(m_value / d);
  }
  // Only the prefix forms exist; they return the field itself, so no untracked copy of the old
  // value is made.
  Tracked& operator++() { return *this = static_cast<T>(m_value + 1); }
  Tracked& operator--() { return *this = static_cast<T>(m_value - 1); }

 private:
  // Value-initialised: numbers start at 0, flags at false and pointers at null unless the field
  // gives a default.
  T m_value{};
};

// Text: reads as a std::string; compared and concatenated with anything a string_view takes.
template <>
class Tracked<std::string> {
 public:
  Tracked() = default;
  Tracked(std::string v) : m_value(std::move(v)) {}
  // The pointer must not be null, as std::string is built from it directly; the same holds for
  // assignment from a C string.
  Tracked(const char* v) : m_value(v) {}
  Tracked(const Tracked&) = default;
  Tracked& operator=(const Tracked& o) { return *this = o.m_value; }
  // Taken by value so that a temporary can be moved in. The comparison comes before the move,
  // because v must still hold its text then.
  Tracked& operator=(std::string v) {
    if (m_value != v) {
      m_value = std::move(v);
      UiRevision::Bump();
    }
    return *this;
  }
  // A string literal converts equally well to std::string and to string_view, so without this
  // exact overload assigning one would be ambiguous.
  Tracked& operator=(const char* v) { return *this = std::string(v); }
  Tracked& operator=(std::string_view v) { return *this = std::string(v); }
  // Builds the joined string apart and assigns it, so appending an empty piece changes nothing and
  // does not bump.
  Tracked& operator+=(std::string_view v) { return *this = m_value + std::string(v); }

  operator const std::string&() const { return m_value; }
  // With two implicit conversions, a call that accepts either a std::string or a string_view is
  // ambiguous; pass value() there.
  operator std::string_view() const { return m_value; }
  const std::string& value() const { return m_value; }
  bool empty() const { return m_value.empty(); }
  size_t size() const { return m_value.size(); }
  const char* c_str() const { return m_value.c_str(); }

  // Takes a view so that comparing with a literal builds no string. C++20 also tries it with the
  // operands swapped, which lets Text::Matches write k.text == text.
  friend bool operator==(const Tracked& a, std::string_view b) { return a.m_value == b; }
  friend std::string operator+(const Tracked& a, std::string_view b) { return a.m_value + std::string(b); }
  friend std::string operator+(std::string_view a, const Tracked& b) { return std::string(a) + b.m_value; }

 private:
  std::string m_value;
};

// A shared picture: reads as the pointer, with the pointer's own operators.
template <class U>
class Tracked<std::shared_ptr<U>> {
 public:
  using Ptr = std::shared_ptr<U>;
  Tracked() = default;
  Tracked(Ptr v) : m_value(std::move(v)) {}
  // The argument only selects the overload; m_value is null by default.
  Tracked(std::nullptr_t) {}
  Tracked(const Tracked&) = default;
  Tracked& operator=(const Tracked& o) {
    if (this != &o) *this = o.m_value;
    return *this;
  }
  Tracked& operator=(Ptr v) {
    // Pictures are compared by address, not by pixels. Another picture with the same content
    // bumps, while drawing into the picture already held does not.
    if (m_value != v) {
      m_value = std::move(v);
      UiRevision::Bump();
    }
    return *this;
  }
  Tracked& operator=(std::nullptr_t) { return *this = Ptr(); }
  // Clearing a field that is already null does not bump, since it goes through the same
  // comparison.
  void reset() { *this = Ptr(); }

  operator const Ptr&() const { return m_value; }
  const Ptr& value() const { return m_value; }
  U* get() const { return m_value.get(); }
  U* operator->() const { return m_value.get(); }
  // Like the pointer's own operator, this needs a non-null picture; test the field first.
  U& operator*() const { return *m_value; }
  explicit operator bool() const { return m_value != nullptr; }
  friend bool operator==(const Tracked& a, const Ptr& b) { return a.m_value == b; }
  friend bool operator==(const Tracked& a, std::nullptr_t) { return a.m_value == nullptr; }

 private:
  Ptr m_value;
};

// A weak handle: reads as the handle. Edit() is for the copier's RefVisitor, which remaps handles of a
// copy before it joins the scene (marked anyway, to stay on the safe side).
template <class U>
class Tracked<Ref<U>> {
 public:
  Tracked() = default;
  Tracked(Ref<U> v) : m_value(v) {}
  Tracked(U* v) : m_value(v) {}
  Tracked(const Tracked&) = default;
  Tracked& operator=(const Tracked& o) { return *this = o.m_value; }
  Tracked& operator=(Ref<U> v) {
    // The ids decide whether this is a change, not the pointers that get() returns.
    if (m_value.id() != v.id()) {
      m_value = v;
      UiRevision::Bump();
    }
    return *this;
  }
  Tracked& operator=(U* v) { return *this = Ref<U>(v); }
  Tracked& operator=(std::nullptr_t) { return *this = Ref<U>(); }
  void reset() { *this = Ref<U>(); }
  // The bump happens before the caller writes. A reference that is kept and written to later bumps
  // nothing more, so use it at once and do not store it.
  Ref<U>& Edit() {
    UiRevision::Bump();
    return m_value;
  }

  operator const Ref<U>&() const { return m_value; }
  const Ref<U>& value() const { return m_value; }
  U* get() const { return m_value.get(); }
  U* operator->() const { return m_value.get(); }
  explicit operator bool() const { return static_cast<bool>(m_value); }
  friend bool operator==(const Tracked& a, const U* b) { return a.m_value.get() == b; }

 private:
  Ref<U> m_value;
};

// Holds no vector of its own: each component is a tracked float and the vector is put together on
// every read. Assigning {3, 5} over {3, 4} bumps once, for y; changing both components bumps
// twice.
template <>
class Tracked<Vector2> {
 public:
  Tracked<float> x, y;

  constexpr Tracked() = default;
  constexpr Tracked(Vector2 v) : x(v.x), y(v.y) {}
  constexpr Tracked(const Tracked&) = default;
  Tracked& operator=(const Tracked& o) { return *this = o.value(); }
  Tracked& operator=(Vector2 v) {
    x = v.x;
    y = v.y;
    return *this;
  }
  // Adds on a plain copy and assigns the sum back, so a component whose delta is 0 causes no bump.
  Tracked& operator+=(Vector2 v) { return *this = value() + v; }

  operator Vector2() const { return value(); }
  // Returns a copy, so changing a member of the result does not reach the field; write to x or y
  // instead.
  Vector2 value() const { return {x, y}; }
  Vector2 Scale(Vector2 o) const { return value().Scale(o); }
  float Magnitude() const { return value().Magnitude(); }
  friend Vector2 operator+(const Tracked& a, Vector2 b) { return a.value() + b; }
  friend Vector2 operator-(const Tracked& a, Vector2 b) { return a.value() - b; }
  friend Vector2 operator*(const Tracked& a, float s) { return a.value() * s; }
  friend Vector2 operator/(const Tracked& a, float s) { return a.value() / s; }
  friend bool operator==(const Tracked& a, Vector2 b) { return a.value() == b; }
};

// Works by component like the Vector2 form, but without += for the whole vector; assign a sum or
// change x, y and z.
template <>
class Tracked<Vector3> {
 public:
  Tracked<float> x, y, z;

  constexpr Tracked() = default;
  constexpr Tracked(Vector3 v) : x(v.x), y(v.y), z(v.z) {}
  constexpr Tracked(const Tracked&) = default;
  Tracked& operator=(const Tracked& o) { return *this = o.value(); }
  Tracked& operator=(Vector3 v) {
    x = v.x;
    y = v.y;
    z = v.z;
    return *this;
  }

  operator Vector3() const { return value(); }
  Vector3 value() const { return {x, y, z}; }
  Vector2 xy() const { return {x, y}; }
  friend Vector3 operator+(const Tracked& a, Vector3 b) { return a.value() + b; }
  friend Vector3 operator-(const Tracked& a, Vector3 b) { return a.value() - b; }
  friend Vector3 operator*(const Tracked& a, float s) { return a.value() * s; }
  friend bool operator==(const Tracked& a, Vector3 b) { return a.value() == b; }
};

// Four tracked floats: moving x from 10 to 12 and leaving the rest equal bumps once.
template <>
class Tracked<Rect> {
 public:
  Tracked<float> x, y, width, height;

  constexpr Tracked() = default;
  constexpr Tracked(Rect r) : x(r.x), y(r.y), width(r.width), height(r.height) {}
  constexpr Tracked(const Tracked&) = default;
  Tracked& operator=(const Tracked& o) { return *this = o.value(); }
  Tracked& operator=(Rect r) {
    x = r.x;
    y = r.y;
    width = r.width;
    height = r.height;
    return *this;
  }

  operator Rect() const { return value(); }
  Rect value() const { return {x, y, width, height}; }
  friend bool operator==(const Tracked& a, const Rect& b) { return a.value() == b; }
};

template <>
class Tracked<Color> {
 public:
  Tracked<float> r, g, b, a;

  // Set explicitly because a tracked float starts at 0, which would make an untouched colour clear
  // black rather than opaque white.
  constexpr Tracked() : r(1.f), g(1.f), b(1.f), a(1.f) {}
  constexpr Tracked(Color c) : r(c.r), g(c.g), b(c.b), a(c.a) {}
  constexpr Tracked(const Tracked&) = default;
  Tracked& operator=(const Tracked& o) { return *this = o.value(); }
  // A fade that assigns a whole colour with only a new alpha bumps once per step, as r, g and b
  // compare equal.
  Tracked& operator=(Color c) {
    r = c.r;
    g = c.g;
    b = c.b;
    a = c.a;
    return *this;
  }

  operator Color() const { return value(); }
  Color value() const { return {r, g, b, a}; }
  uint8_t R8() const { return value().R8(); }
  uint8_t G8() const { return value().G8(); }
  uint8_t B8() const { return value().B8(); }
  uint8_t A8() const { return value().A8(); }
  // The result is a plain Color, so tinting while drawing leaves the field and the revision alone.
  friend Color operator*(const Tracked& x, const Color& y) { return x.value() * y; }
  friend bool operator==(const Tracked& x, const Color& y) { return x.value() == y; }
};

}  // namespace engine
