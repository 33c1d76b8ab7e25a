/*
 * Rebuilds whole entries from the server's deltas and tracks which batches have arrived. A batch's
 * entries go through Resolve, which stores compact ones by view and batch number; Received then
 * marks the batch as handled, and TakeAck reports it. A lost base overrides one report with zeros.
 */
#include "platform/net/stream_receiver.h"

#include <algorithm>
#include <utility>

#include "platform/net/protocol/stream_delta.h"

namespace brimhold {

bool StreamReceiver::Resolve(std::uint32_t seq, protocol::StreamEntry& entry) {
  using protocol::StreamForm;
  if (entry.form == StreamForm::Tagged) return true;
  if (entry.form == StreamForm::Delta) {
    const auto found = views_.find(entry.viewId);
    const std::uint32_t baseSeq = seq - entry.deltaAge;
    const Kept* base = nullptr;
    // An age below seq keeps baseSeq at 1 or more, so an empty slot, whose seq is 0, never
    // matches.
    if (found != views_.end() && entry.deltaAge > 0 && entry.deltaAge < seq)
      for (const Kept& kept : found->second)
        if (kept.seq == baseSeq) base = &kept;
    const std::optional<protocol::StreamLanes> now =
        base ? protocol::ApplyStreamDelta(base->lanes, entry.lanes) : std::nullopt;
    if (!now) {
      baseLost_ = true;
      return false;
    }
    entry.lanes = *now;
    entry.form = StreamForm::Whole;
  }
  Keep(entry.viewId, seq, entry.lanes);
  return true;
}

void StreamReceiver::Keep(std::int32_t viewId, std::uint32_t seq, const protocol::StreamLanes& lanes) {
  auto found = views_.find(viewId);
  if (found == views_.end()) {
    if (views_.size() >= kMaxViews) return;  // a later delta of it asks for whole entries
    found = views_.emplace(viewId, ViewEntries{}).first;
  }
  ViewEntries& kept = found->second;
  // Two entries of a view in one batch: the later one is what the server counts as held.
  auto slot = std::find_if(kept.begin(), kept.end(), [seq](const Kept& k) { return k.seq == seq; });
  // Empty slots have seq 0 and so are filled before the oldest entry is overwritten.
  if (slot == kept.end())
    slot = std::min_element(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) { return a.seq < b.seq; });
  *slot = {seq, lanes};
}

void StreamReceiver::Received(std::uint32_t seq) {
  if (seq == 0) return;
  if (seq > newest_) {
    const std::uint32_t shift = seq - newest_;
    if (newest_ == 0 || shift > 32)
      before_ = 0;
    else  // the old newest becomes bit shift − 1
      before_ = (shift == 32 ? 0 : before_ << shift) | (1u << (shift - 1));
    newest_ = seq;
  } else if (seq < newest_ && newest_ - seq <= 32) {
    before_ |= 1u << (newest_ - seq - 1);
  }
  ackDue_ = true;
}

bool StreamReceiver::TakeAck(std::uint32_t& newest, std::uint32_t& before) {
  // ackDue_ is left alone here, so the real numbers are still reported by the next call.
  if (std::exchange(baseLost_, false)) {
    newest = before = 0;
    return true;
  }
  newest = newest_;
  before = before_;
  return std::exchange(ackDue_, false);
}

void StreamReceiver::ForgetViews() { views_.clear(); }

void StreamReceiver::Reset() { *this = StreamReceiver(); }

}  // namespace brimhold
