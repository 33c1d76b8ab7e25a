#include "server/stream_acks.h"

#include "platform/net/protocol/stream_codec.h"

namespace brimhold::server {

void StreamAcks::BeginBatch(std::uint32_t seq) {
  recording_ = &sent_[seq % kWindow];
  recording_->seq = seq;
  recording_->acked = false;
  recording_->states.clear();
}

void StreamAcks::Carried(const StreamHistory::StateRef& state) {
  if (recording_) recording_->states.push_back(state);
}

void StreamAcks::OnAck(std::uint32_t newest, std::uint32_t before) {
  if (newest == 0) {
    held_.clear();
    return;
  }
  for (std::uint32_t back = 0; back < kWindow && back < newest; ++back) {
    if (back > 0 && !(before & (1u << (back - 1)))) continue;
    Sent& batch = sent_[(newest - back) % kWindow];
    if (batch.seq != newest - back || batch.acked) continue;
    batch.acked = true;
    Acked(batch);
  }
}

void StreamAcks::Acked(const Sent& batch) {
  for (const StreamHistory::StateRef& state : batch.states) {
    if (state.slot >= held_.size()) held_.resize(state.slot + 1);
    Held& held = held_[state.slot];
    if (held.state.serial != state.serial || state.number > held.state.number) held = {state, batch.seq};
  }
}

std::optional<StreamAcks::Base> StreamAcks::BaseFor(const StreamHistory::StateRef& state, std::uint32_t seq) const {
  if (state.slot >= held_.size()) return std::nullopt;
  const Held& held = held_[state.slot];
  if (held.state.serial != state.serial || held.state.number >= state.number ||
      state.number - held.state.number >= StreamHistory::kKept || seq <= held.seq ||
      seq - held.seq > static_cast<std::uint32_t>(protocol::kMaxDeltaAge))
    return std::nullopt;
  return Base{held.state, static_cast<int>(seq - held.seq)};
}

}  // namespace brimhold::server
