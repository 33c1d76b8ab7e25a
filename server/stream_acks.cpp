/*
 * Remembers which state of each view a member has confirmed. Carried notes each state with its
 * batch, OnAck promotes the acknowledged ones to held, and BaseFor measures a new batch against
 * held.
 */
#include "server/stream_acks.h"

#include "platform/net/protocol/stream_codec.h"

namespace brimhold::server {

namespace {

constexpr std::uint32_t kBitsBefore = 32;

bool Acknowledged(std::uint32_t seq, std::uint32_t newest, std::uint32_t before) {
  if (seq == 0 || seq > newest) return false;
  const std::uint32_t back = newest - seq;
  // With newest 10 and before 0b101, batches 10, 9 and 7 count and 8 does not.
  return back == 0 || (back <= kBitsBefore && (before & (1u << (back - 1))) != 0);
}

}  // namespace

void StreamAcks::Carried(const StreamHistory::StateRef& state, std::uint32_t seq) {
  if (state.slot >= views_.size()) views_.resize(state.slot + 1);
  ViewSends& view = views_[state.slot];
  // Another serial means the slot was reused and numbering restarted at 1, so the old sends would
  // mislead.
  if (view.serial != state.serial) view = {state.serial, {}, {}, 0};
  view.sent[view.next++ % kSendsKept] = {state.number, seq};
}

void StreamAcks::OnAck(std::uint32_t newest, std::uint32_t before, std::uint32_t lastSent) {
  if (newest == 0) {
    for (ViewSends& view : views_) view.held = {};
    return;
  }
  if (newest > lastSent) return;
  for (ViewSends& view : views_)
    for (const Send& send : view.sent)
      if (send.number > view.held.number && Acknowledged(send.seq, newest, before)) view.held = send;
}

std::optional<StreamAcks::Base> StreamAcks::BaseFor(const StreamHistory::StateRef& state, std::uint32_t seq) const {
  if (state.slot >= views_.size()) return std::nullopt;
  const ViewSends& view = views_[state.slot];
  const Send& held = view.held;
  // By number, state 12 can go from held 5, 7 back, but not from 4, which the history has
  // overwritten.
  if (view.serial != state.serial || held.number == 0 || held.number >= state.number ||
      state.number - held.number >= StreamHistory::kKept || seq <= held.seq ||
      seq - held.seq > static_cast<std::uint32_t>(protocol::kMaxDeltaAge))
    return std::nullopt;
  return Base{{state.slot, state.serial, held.number}, static_cast<int>(seq - held.seq)};
}

}  // namespace brimhold::server
