#include "platform/net/protocol/stream_codec.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/net/protocol/field_io.h"
#include "platform/net/protocol/player_stream_layout.h"

namespace brimhold::protocol {

namespace {

enum class Shape : std::uint8_t { Tagged = 0, Movement = 1, PlayerItem = 2 };

constexpr int kPositionBytes = 3;
constexpr int kVelocityBytes = 2;
constexpr int kAngleBytes = 2;
// Smallest three: the largest component's index (2 bits) and sign (1 bit), the other three
// in 15 bits each, 48 bits in all.
constexpr int kRotationBits = 15;
constexpr std::int32_t kRotationMax = (1 << (kRotationBits - 1)) - 1;
const float kRotationScale = static_cast<float>(kRotationMax) * std::sqrt(2.0f);

float Step(StreamPrecision p) {
  return p == StreamPrecision::Position ? kPositionStep : p == StreamPrecision::Velocity ? kVelocityStep : kAngleStep;
}
int Bytes(StreamPrecision p) {
  return p == StreamPrecision::Position   ? kPositionBytes
         : p == StreamPrecision::Velocity ? kVelocityBytes
                                          : kAngleBytes;
}
std::int32_t Limit(int bytes) { return (1 << (8 * bytes - 1)) - 1; }

void WriteVarU32(wire::Writer& w, std::uint32_t v) {
  while (v >= 0x80) {
    w.WriteU8(static_cast<std::uint8_t>(v | 0x80));
    v >>= 7;
  }
  w.WriteU8(static_cast<std::uint8_t>(v));
}

std::uint32_t ReadVarU32(wire::Reader& r) {
  std::uint32_t v = 0;
  for (int shift = 0; shift < 35 && r.Ok(); shift += 7) {
    const std::uint8_t b = r.ReadU8();
    if (shift == 28 && b > 0x0f) r.Fail("varint over 32 bits");
    if (shift > 0 && b == 0) r.Fail("varint not in its shortest form");
    v |= static_cast<std::uint32_t>(b & 0x7f) << shift;
    if (!(b & 0x80)) return v;
  }
  return 0;
}

std::uint32_t ZigZag(std::int32_t v) {
  return (static_cast<std::uint32_t>(v) << 1) ^ static_cast<std::uint32_t>(v >> 31);
}
std::int32_t UnZigZag(std::uint32_t v) { return static_cast<std::int32_t>((v >> 1) ^ (~(v & 1) + 1)); }

void WriteSigned(wire::Writer& w, std::int32_t v, int bytes) {
  const auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < bytes; ++i) w.WriteU8(static_cast<std::uint8_t>(u >> (8 * i)));
}
std::int32_t ReadSigned(wire::Reader& r, int bytes) {
  std::uint32_t u = 0;
  for (int i = 0; i < bytes; ++i) u |= static_cast<std::uint32_t>(r.ReadU8()) << (8 * i);
  const int unused = 32 - 8 * bytes;  // sign-extend
  return static_cast<std::int32_t>(u << unused) >> unused;
}

// Takes the record's fields from the values, each exactly its field's type; false when
// the values are not laid out as the record, or are not all used.
class ValueTaker {
public:
  explicit ValueTaker(const ValueArray& values) : values_(values) {}
  bool Done() const { return ok_ && next_ == values_.size(); }

  template <class T> void operator()(T& field, StreamPrecision = {}) {
    const T* v = ok_ && next_ < values_.size() ? values_[next_++].As<T>() : nullptr;
    ok_ = v != nullptr;
    if (ok_) field = *v;
  }

private:
  const ValueArray& values_;
  std::size_t next_ = 0;
  bool ok_ = true;
};

// Gives the record's fields back as values, in order.
class ValueMaker {
public:
  explicit ValueMaker(ValueArray& values) : values_(values) {}
  template <class T> void operator()(const T& field, StreamPrecision = {}) { values_.push_back(Value(field)); }

private:
  ValueArray& values_;
};

std::optional<std::int32_t> Quantise(float v, StreamPrecision p) {
  const float q = std::round(v / Step(p));
  const std::int32_t limit = Limit(Bytes(p));
  if (!(std::fabs(q) <= static_cast<float>(limit))) return std::nullopt;  // NaN too
  return static_cast<std::int32_t>(q);
}

// Checks that every quantised field is in range (a dry run of the writer).
class RangeCheck {
public:
  bool Ok() const { return ok_; }
  template <class T> void operator()(const T&) {}
  void operator()(float v, StreamPrecision p) { ok_ = ok_ && Quantise(v, p).has_value(); }
  void operator()(const Vec3& v, StreamPrecision p) {
    (*this)(v.x, p);
    (*this)(v.y, p);
    (*this)(v.z, p);
  }
  void operator()(const Quat& q, StreamPrecision) {
    const float norm = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    ok_ = ok_ && std::fabs(norm - 1.0f) <= 1e-4f;  // NaN fails too
  }

private:
  bool ok_ = true;
};

class CompactWriter {
public:
  explicit CompactWriter(wire::Writer& w) : w_(w), fields_(w) {}

  template <class T> void operator()(const T& v) { fields_(v); }
  void operator()(std::int32_t v) { WriteVarU32(w_, ZigZag(v)); }
  void operator()(float v, StreamPrecision p) { WriteSigned(w_, *Quantise(v, p), Bytes(p)); }
  void operator()(const Vec3& v, StreamPrecision p) {
    (*this)(v.x, p);
    (*this)(v.y, p);
    (*this)(v.z, p);
  }
  void operator()(const Quat& raw, StreamPrecision) {
    const float n = std::sqrt(raw.x * raw.x + raw.y * raw.y + raw.z * raw.z + raw.w * raw.w);
    const float c[4] = {raw.x / n, raw.y / n, raw.z / n, raw.w / n};
    int largest = 0;
    for (int i = 1; i < 4; ++i)
      if (std::fabs(c[i]) > std::fabs(c[largest])) largest = i;
    std::uint64_t bits = static_cast<std::uint64_t>(largest) | (c[largest] < 0 ? 4u : 0u);
    int shift = 3;
    for (int i = 0; i < 4; ++i) {
      if (i == largest) continue;
      const auto q = static_cast<std::int32_t>(std::round(c[i] * kRotationScale));
      const std::int32_t clamped = std::max(-kRotationMax - 1, std::min(kRotationMax, q));
      bits |= static_cast<std::uint64_t>(clamped + kRotationMax + 1) << shift;
      shift += kRotationBits;
    }
    for (int i = 0; i < 6; ++i) w_.WriteU8(static_cast<std::uint8_t>(bits >> (8 * i)));
  }

private:
  wire::Writer& w_;
  FieldWriter fields_;
};

class CompactReader {
public:
  explicit CompactReader(wire::Reader& r) : r_(r), fields_(r) {}

  template <class T> void operator()(T& v) { fields_(v); }
  void operator()(std::int32_t& v) { v = UnZigZag(ReadVarU32(r_)); }
  void operator()(float& v, StreamPrecision p) { v = static_cast<float>(ReadSigned(r_, Bytes(p))) * Step(p); }
  void operator()(Vec3& v, StreamPrecision p) {
    (*this)(v.x, p);
    (*this)(v.y, p);
    (*this)(v.z, p);
  }
  void operator()(Quat& q, StreamPrecision) {
    std::uint64_t bits = 0;
    for (int i = 0; i < 6; ++i) bits |= static_cast<std::uint64_t>(r_.ReadU8()) << (8 * i);
    const int largest = static_cast<int>(bits & 3);
    float c[4] = {};
    float sum = 0;
    int shift = 3;
    for (int i = 0; i < 4; ++i) {
      if (i == largest) continue;
      const auto u = static_cast<std::int32_t>((bits >> shift) & ((1u << kRotationBits) - 1));
      c[i] = static_cast<float>(u - kRotationMax - 1) / kRotationScale;
      sum += c[i] * c[i];
      shift += kRotationBits;
    }
    c[largest] = std::sqrt(std::max(0.0f, 1.0f - sum)) * ((bits & 4) ? -1.0f : 1.0f);
    q = {c[0], c[1], c[2], c[3]};
  }

private:
  wire::Reader& r_;
  FieldReader fields_;
};

template <class Record> bool TakeRecord(const ValueArray& values, Record& record) {
  ValueTaker taker(values);
  record.Visit(taker);
  return taker.Done();
}

// Writes the values compactly as Record when they are laid out as one and in range.
template <class Record> bool TryWriteCompact(wire::Writer& w, Shape shape, const ValueArray& values) {
  Record record;
  if (!ReadPlayerStreamRecord(values, record)) return false;
  RangeCheck range;
  record.Visit(range);
  if (!range.Ok()) return false;
  w.WriteU8(static_cast<std::uint8_t>(shape));
  CompactWriter writer(w);
  record.Visit(writer);
  return true;
}

template <class Record> void ReadCompact(wire::Reader& r, ValueArray& values) {
  Record record;
  CompactReader reader(r);
  record.Visit(reader);
  if (!r.Ok()) return;
  ValueMaker maker(values);
  record.Visit(maker);
}

}  // namespace

bool ReadPlayerStreamRecord(const ValueArray& values, PlayerStreamRecord& out) { return TakeRecord(values, out); }
bool ReadPlayerStreamRecord(const ValueArray& values, PlayerStreamMovement& out) { return TakeRecord(values, out); }

void WriteStreamEntry(wire::Writer& w, std::int32_t viewId, const ValueArray& values) {
  WriteVarU32(w, static_cast<std::uint32_t>(viewId));
  if (TryWriteCompact<PlayerStreamRecord>(w, Shape::PlayerItem, values)) return;
  if (TryWriteCompact<PlayerStreamMovement>(w, Shape::Movement, values)) return;
  w.WriteU8(static_cast<std::uint8_t>(Shape::Tagged));
  FieldWriter fields(w);
  fields(values);
}

void ReadStreamEntry(wire::Reader& r, std::int32_t& viewId, ValueArray& values) {
  viewId = static_cast<std::int32_t>(ReadVarU32(r));
  values.clear();
  switch (static_cast<Shape>(r.ReadU8())) {
    case Shape::Tagged: {
      FieldReader fields(r);
      return fields(values);
    }
    case Shape::Movement:
      return ReadCompact<PlayerStreamMovement>(r, values);
    case Shape::PlayerItem:
      return ReadCompact<PlayerStreamRecord>(r, values);
  }
  r.Fail("unknown stream entry shape");
}

}  // namespace brimhold::protocol
