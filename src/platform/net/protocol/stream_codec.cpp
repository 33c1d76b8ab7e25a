/*
 * Puts stream entries on the wire and reads them back. Each entry is a view id, a shape byte and a
 * body: tagged values, a whole quantised record, or a mask with the lanes that changed. Writing
 * tries the compact form first and falls back to tagged values; reading lets the shape byte choose
 * the matching branch. Whole records are written and read through one shared field walk, so both
 * sides keep the same order. A delta is only parsed here and must still be applied to its base.
 * Read errors are recorded in the reader, which callers must check.
 */
#include "platform/net/protocol/stream_codec.h"

#include "platform/net/protocol/field_io.h"

namespace brimhold::protocol {

namespace {

// The shape byte: 0 tagged, a record kind for a whole entry, and for a delta its kind and
// age together, so that a delta costs no byte more than a whole entry before its fields.
constexpr std::uint8_t kTaggedShape = 0;
// Shapes 1 and 2 belong to whole entries, whose shape byte is the record kind itself.
constexpr std::uint8_t kFirstDeltaShape = 3;
// Each age takes two shapes, one per kind. Kind 2 at age 3 gives 3 + 4 + 1 = 8, and ReadDelta
// turns 8 back into age 3 and kind 2. The age is not checked: kind 2 at age 126 gives 254, but at
// age 127 it would give 256, which wraps to 0, the tagged shape.
constexpr std::uint8_t DeltaShape(StreamRecordKind kind, int age) {
  return static_cast<std::uint8_t>(kFirstDeltaShape + (age - 1) * 2 + (static_cast<int>(kind) - 1));
}
constexpr std::uint8_t kLastDeltaShape = DeltaShape(StreamRecordKind::PlayerItem, kMaxDeltaAge);

// The compact fields in the record's order, with their widths in bytes (0: a varint).
struct FieldWidth {
  int lane;
  int bytes;
};
constexpr FieldWidth kMovementHead[] = {{kLaneFlags, 1}, {kLaneTimestamp, 4}};
// Three signed bytes in units of 1/512 m reach about 16384 m either side of zero.
constexpr FieldWidth kPosition[] = {{kLanePositionX, 3}, {kLanePositionY, 3}, {kLanePositionZ, 3}};
constexpr FieldWidth kVelocity[] = {{kLaneVelocityX, 2}, {kLaneVelocityY, 2}, {kLaneVelocityZ, 2}};
constexpr FieldWidth kItemTail[] = {
    {kLaneAim, 2}, {kLaneMovementState, 1}, {kLaneWeaponState, 1}, {kLaneHealth, 4}, {kLaneWeaponId, 0}};
constexpr int kRotationBytes = 6;

// Seven bits a byte, lowest first, with the top bit set while more follow: 300 goes as 0xAC 0x02.
// A negative view id, cast to unsigned, takes the full five bytes.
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
    // The fifth byte has room for only bits 28 to 31. The limit also rules out a continuation bit
    // there, so no varint runs to a sixth byte.
    if (shift == 28 && b > 0x0f) r.Fail("varint over 32 bits");
    // A final zero byte adds nothing: 0x80 0x00 would be a second spelling of 0. A lone zero byte
    // is the proper form of 0, hence the test on shift.
    if (shift > 0 && b == 0) r.Fail("varint not in its shortest form");
    v |= static_cast<std::uint32_t>(b & 0x7f) << shift;
    if (!(b & 0x80)) return v;
  }
  // Only a failed reader gets here, so the 0 is not a decoded value.
  return 0;
}

// Folds the sign into the lowest bit so that small negative numbers stay short as varints: 0, -1,
// 1, -2 become 0, 1, 2, 3.
std::uint32_t ZigZag(std::int32_t v) {
  return (static_cast<std::uint32_t>(v) << 1) ^ static_cast<std::uint32_t>(v >> 31);
}
std::int32_t UnZigZag(std::uint32_t v) { return static_cast<std::int32_t>((v >> 1) ^ (~(v & 1) + 1)); }

// Lowest byte first. Bytes above the width are dropped without a check, so the value must already
// fit its field.
void WriteFixed(wire::Writer& w, std::int32_t v, int bytes) {
  if (bytes == 0) return WriteVarU32(w, ZigZag(v));
  const auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < bytes; ++i) w.WriteU8(static_cast<std::uint8_t>(u >> (8 * i)));
}
// Signed, except single bytes (flags, states), which are 0 … 255.
std::int32_t ReadFixed(wire::Reader& r, int bytes) {
  if (bytes == 0) return UnZigZag(ReadVarU32(r));
  std::uint32_t u = 0;
  for (int i = 0; i < bytes; ++i) u |= static_cast<std::uint32_t>(r.ReadU8()) << (8 * i);
  // A single byte must not be sign-extended: flags of 128 (kHasPosition) would become -128. Four
  // bytes already fill the integer.
  if (bytes == 1 || bytes == 4) return static_cast<std::int32_t>(u);
  const int unused = 32 - 8 * bytes;  // sign-extend
  // The field's top bit moves to bit 31 and the signed shift copies it down: the two bytes 0xFE
  // 0xFF give -2.
  return static_cast<std::int32_t>(u << unused) >> unused;
}

// The rotation's lanes in 48 bits: the largest component's index and sign, then 15 bits each.
std::uint64_t PackRotation(const StreamLanes& lanes) {
  // Bits 0 to 2 hold the largest component's lane, then A starts at bit 3, B at 18 and C at 33.
  // The lanes must be non-negative and within their widths, or they would spill into their
  // neighbours.
  return static_cast<std::uint64_t>(lanes.at[kLaneRotationLargest]) |
         static_cast<std::uint64_t>(lanes.at[kLaneRotationA]) << 3 |
         static_cast<std::uint64_t>(lanes.at[kLaneRotationB]) << 18 |
         static_cast<std::uint64_t>(lanes.at[kLaneRotationC]) << 33;
}
void UnpackRotation(std::uint64_t bits, StreamLanes& lanes) {
  lanes.at[kLaneRotationLargest] = static_cast<std::int32_t>(bits & 7);
  lanes.at[kLaneRotationA] = static_cast<std::int32_t>((bits >> 3) & 0x7fff);
  lanes.at[kLaneRotationB] = static_cast<std::int32_t>((bits >> 18) & 0x7fff);
  lanes.at[kLaneRotationC] = static_cast<std::int32_t>((bits >> 33) & 0x7fff);
}

// Walks the compact fields of lanes (whose flags say which parts are there), in order.
template <class Field, class Rotation> void ForEachField(const StreamLanes& lanes, Field field, Rotation rotation) {
  // The flags and kind are consulted as the walk goes, so a reader must set both before it starts.
  for (const FieldWidth& f : kMovementHead) field(f);
  if (lanes.Has(PlayerStreamMovement::kHasPosition))
    for (const FieldWidth& f : kPosition) field(f);
  if (lanes.Has(PlayerStreamMovement::kHasRotation)) rotation();
  if (lanes.Has(PlayerStreamMovement::kHasVelocity))
    for (const FieldWidth& f : kVelocity) field(f);
  if (lanes.kind == StreamRecordKind::PlayerItem)
    for (const FieldWidth& f : kItemTail) field(f);
}

void WriteWhole(wire::Writer& w, const StreamLanes& lanes) {
  ForEachField(
      lanes, [&](const FieldWidth& f) { WriteFixed(w, lanes.at[f.lane], f.bytes); },
      [&] {
        const std::uint64_t bits = PackRotation(lanes);
        for (int i = 0; i < kRotationBytes; ++i) w.WriteU8(static_cast<std::uint8_t>(bits >> (8 * i)));
      });
}

void ReadWhole(wire::Reader& r, StreamRecordKind kind, StreamLanes& lanes) {
  // The caller may reuse an entry; clearing it keeps parts absent from this record from showing an
  // earlier one's lanes.
  lanes = {};
  lanes.kind = kind;
  lanes.at[kLaneFlags] = r.ReadU8();  // the flags come first and say what follows
  ForEachField(
      lanes,
      [&](const FieldWidth& f) {
        // The walk still visits the flags first; reading them again would shift every later field
        // by a byte.
        if (f.lane != kLaneFlags) lanes.at[f.lane] = ReadFixed(r, f.bytes);
      },
      [&] {
        std::uint64_t bits = 0;
        for (int i = 0; i < kRotationBytes; ++i) bits |= static_cast<std::uint64_t>(r.ReadU8()) << (8 * i);
        UnpackRotation(bits, lanes);
      });
}

void ReadDelta(wire::Reader& r, std::uint8_t shape, StreamEntry& entry) {
  const int index = shape - kFirstDeltaShape;
  entry.form = StreamForm::Delta;
  entry.deltaAge = static_cast<std::uint8_t>(index / 2 + 1);
  entry.lanes = {};
  entry.lanes.kind = static_cast<StreamRecordKind>(index % 2 + 1);
  // An empty mask is valid and means that every lane matched the prediction. Ranges are not
  // checked here, because a difference can only be judged once ApplyStreamDelta has added it to
  // its base.
  const std::uint32_t mask = ReadVarU32(r);
  if (mask >= (1u << kStreamLaneCount)) return r.Fail("stream delta names an unknown field");
  for (int lane = 0; lane < kStreamLaneCount && r.Ok(); ++lane)
    if (mask & (1u << lane)) entry.lanes.at[lane] = UnZigZag(ReadVarU32(r));
}

}  // namespace

void WriteStreamEntry(wire::Writer& w, std::int32_t viewId, const ValueArray& values) {
  if (const std::optional<StreamLanes> lanes = QuantiseStreamRecord(values)) return WriteWholeEntry(w, viewId, *lanes);
  WriteVarU32(w, static_cast<std::uint32_t>(viewId));
  w.WriteU8(kTaggedShape);
  FieldWriter fields(w);
  fields(values);
}

void WriteWholeEntry(wire::Writer& w, std::int32_t viewId, const StreamLanes& lanes) {
  WriteVarU32(w, static_cast<std::uint32_t>(viewId));
  w.WriteU8(static_cast<std::uint8_t>(lanes.kind));
  WriteWhole(w, lanes);
}

void WriteDeltaEntry(wire::Writer& w, std::int32_t viewId, int age, const StreamLanes& delta) {
  WriteVarU32(w, static_cast<std::uint32_t>(viewId));
  w.WriteU8(DeltaShape(delta.kind, age));
  // Lanes 1 and 4 differing by 5 and -3 give mask 18, then the varints 10 and 5. The values must
  // follow in rising lane order, since ReadDelta assigns them by walking the mask from bit 0.
  std::uint32_t mask = 0;
  for (int lane = 0; lane < kStreamLaneCount; ++lane)
    if (delta.at[lane] != 0) mask |= 1u << lane;
  WriteVarU32(w, mask);
  for (int lane = 0; lane < kStreamLaneCount; ++lane)
    if (delta.at[lane] != 0) WriteVarU32(w, ZigZag(delta.at[lane]));
}

void ReadStreamEntry(wire::Reader& r, StreamEntry& entry) {
  entry.viewId = static_cast<std::int32_t>(ReadVarU32(r));
  entry.values.clear();
  entry.deltaAge = 0;
  const std::uint8_t shape = r.ReadU8();
  // Without this check, whatever a failed read returned would be taken for a shape.
  if (!r.Ok()) return;
  if (shape == kTaggedShape) {
    entry.form = StreamForm::Tagged;
    FieldReader fields(r);
    return fields(entry.values);
  }
  if (shape > kLastDeltaShape) return r.Fail("unknown stream entry shape");
  if (shape >= kFirstDeltaShape) return ReadDelta(r, shape, entry);
  entry.form = StreamForm::Whole;
  ReadWhole(r, static_cast<StreamRecordKind>(shape), entry.lanes);
  // The one value of each width that quantising never gives: no delta could go from it.
  if (r.Ok() && !StreamLanesInRange(entry.lanes)) r.Fail("stream field out of range");
}

ValueArray StreamEntry::Values() const {
  if (form == StreamForm::Tagged) return values;
  if (form == StreamForm::Delta) return {};
  return StreamRecordValues(lanes);
}

}  // namespace brimhold::protocol
