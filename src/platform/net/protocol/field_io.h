/*
 * Encodes and decodes protocol messages field by field. A message's Visit() hands its fields to a
 * writer or a reader, and the overload for each type picks the wire form, so one field list serves
 * both directions. The two classes must therefore mirror each other: a change to one overload
 * needs the same change in the other. The reader also checks what it receives and marks the
 * underlying reader as failed, so callers test that once decoding is done.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/net/protocol/stream_codec.h"
#include "platform/net/value.h"
#include "platform/net/wire/codec.h"

namespace brimhold::protocol {

// Most elements a message list may hold (members, rooms, stream entries, ids).
inline constexpr std::size_t kMaxListElements = 4096;

// Writes the fields a message's Visit() names, in order.
class FieldWriter {
public:
  // Keeps only a reference, so the wire writer must outlive this object.
  explicit FieldWriter(wire::Writer& w) : w_(w) {}

  void operator()(bool v) { w_.WriteU8(v ? 1 : 0); }
  void operator()(std::uint8_t v) { w_.WriteU8(v); }
  void operator()(std::uint16_t v) { w_.WriteU16(v); }
  void operator()(std::uint32_t v) { w_.WriteU32(v); }
  void operator()(std::int32_t v) { w_.WriteI32(v); }
  void operator()(float v) { w_.WriteF32(v); }
  void operator()(const std::string& v) { w_.WriteString(v); }
  void operator()(const Value& v) { w_.WriteValue(v); }
  void operator()(const PropertyTable& v) { w_.WriteTable(v); }
  void operator()(const Vec3& v) {
    w_.WriteF32(v.x);
    w_.WriteF32(v.y);
    w_.WriteF32(v.z);
  }
  void operator()(const Quat& v) {
    w_.WriteF32(v.x);
    w_.WriteF32(v.y);
    w_.WriteF32(v.z);
    w_.WriteF32(v.w);
  }
  // Enums travel as one byte, so their values must stay within 0 to 255.
  template <class E>
  requires std::is_enum_v<E>
  void operator()(const E& v) { w_.WriteU8(static_cast<std::uint8_t>(v)); }
  void Encoded(std::span<const std::uint8_t> bytes) { w_.WriteEncoded(bytes); }
  void Streamed(const StreamEntry& entry) { WriteStreamEntry(w_, entry.viewId, entry.values); }
  // The count goes first, in 16 bits. Keep lists within kMaxListElements, because the reader
  // rejects longer ones.
  template <class T> void operator()(const std::vector<T>& list) {
    w_.WriteU16(static_cast<std::uint16_t>(list.size()));
    for (const T& item : list) WriteItem(item);
  }

private:
  template <class T> void WriteItem(const T& item) {
    // Structures with a Visit() are written field by field, anything else through the overloads
    // above. Visit() is not const as it also serves reading; the cast is sound because the
    // writer's overloads do not modify what they are given.
    if constexpr (requires(T & t, FieldWriter & f) { t.Visit(f); })
      const_cast<T&>(item).Visit(*this);
    else
      (*this)(item);
  }
  wire::Writer& w_;
};

// Reads the same fields back; every fault is sticky in the underlying reader.
class FieldReader {
public:
  explicit FieldReader(wire::Reader& r) : r_(r) {}

  void operator()(bool& v) {
    const std::uint8_t b = r_.ReadU8();
    // Only 0 and 1 are valid, so each boolean has a single encoding.
    if (b > 1) r_.Fail("boolean out of range");
    v = b == 1;
  }
  void operator()(std::uint8_t& v) { v = r_.ReadU8(); }
  void operator()(std::uint16_t& v) { v = r_.ReadU16(); }
  void operator()(std::uint32_t& v) { v = r_.ReadU32(); }
  void operator()(std::int32_t& v) { v = r_.ReadI32(); }
  void operator()(float& v) { v = r_.ReadF32(); }
  void operator()(std::string& v) { v = r_.ReadString(); }
  void operator()(Value& v) { v = r_.ReadValue(); }
  void operator()(PropertyTable& v) { v = r_.ReadTable(); }
  // Braces guarantee evaluation from left to right, so x, y and z are read in the order they were
  // written.
  void operator()(Vec3& v) { v = {Finite(), Finite(), Finite()}; }
  void operator()(Quat& v) {
    v.x = Finite();
    v.y = Finite();
    v.z = Finite();
    v.w = Finite();
  }
  template <class E>
  requires std::is_enum_v<E>
  void operator()(E& v) { v = static_cast<E>(r_.ReadU8()); }
  void Streamed(StreamEntry& entry) { ReadStreamEntry(r_, entry); }
  template <class T> void operator()(std::vector<T>& list) {
    const std::size_t count = r_.ReadU16();
    if (count > kMaxListElements) r_.Fail("list too long");
    // Each element takes at least one byte, so a count beyond the rest is a lie.
    if (count > r_.Remaining()) r_.Fail("list longer than message");
    // Must come before the resize, so that a bad count allocates nothing: 5000 fails the first
    // limit, and 300 with 40 bytes left fails the second.
    if (!r_.Ok()) return;
    list.resize(count);
    for (T& item : list) {
      if constexpr (requires(T & t, FieldReader & f) { t.Visit(f); })
        item.Visit(*this);
      else
        (*this)(item);
      // Stops at the first bad element; the list keeps its full size with the remaining elements
      // at their defaults, so its content counts only if the reader is still Ok.
      if (!r_.Ok()) return;
    }
  }

private:
  // Rejects NaN and infinities in positions and rotations. The zero returned after a failure is
  // only a placeholder, as the whole message has already been marked bad.
  float Finite() {
    const float f = r_.ReadF32();
    if (!std::isfinite(f)) {
      r_.Fail("non-finite coordinate");
      return 0.0f;
    }
    return f;
  }
  wire::Reader& r_;
};

}  // namespace brimhold::protocol
