/*
 * Times the wire codec in both directions on two payloads, a small mixed event and a large nested
 * table. Two shared loops do the measuring, and four thin benchmarks pair each loop with a payload
 * that is built before timing starts.
 */
#include <benchmark/benchmark.h>

#include "platform/net/wire/codec.h"

namespace brimhold::wire {
namespace {

// A damage-style event: victim, amount, hit point, body part, weapon, headshot.
Value EventPayload() {
  // The explicit integer types choose how each number is held in the Value; a plain 2 would be an
  // int, not a byte.
  return ValueArray{std::int32_t{7}, 42.5f, Vec3(12.5f, 1.75f, -30.0f), std::uint8_t{2}, "AK-12", true};
}

// The player properties of a full 32-player room, keyed by actor number.
Value RoomPlayers() {
  PropertyTable players;
  // Each actor adds a nested table of seven entries, 224 in all; actor 5 gets team 1, 15 kills and
  // a score of 550.
  for (std::int32_t actor = 1; actor <= 32; ++actor) {
    PropertyTable player;
    player.Set("Team", actor % 2);
    player.Set("Kills", actor * 3);
    player.Set("Deaths", actor);
    player.Set("Score", actor * 110);
    player.Set("Ping", std::int32_t{60});
    player.Set("lastClass", std::uint8_t{1});
    player.Set("name", "Player" + std::to_string(actor));
    players.Set(actor, player);
  }
  return players;
}

void Encoding(benchmark::State& state, const Value& value) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    // A new vector is made on each pass, so its allocation is part of the measured cost.
    std::vector<std::uint8_t> encoded = Encode(value);
    bytes = encoded.size();
    benchmark::DoNotOptimize(encoded.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  state.counters["bytes"] = static_cast<double>(bytes);
}

void Decoding(benchmark::State& state, const Value& value) {
  // Encoded once outside the loop, so only decoding is timed; throughput then counts encoded
  // bytes, as in Encoding.
  const std::vector<std::uint8_t> encoded = Encode(value);
  for (auto _ : state) {
    std::optional<Value> decoded = Decode(encoded);
    if (!decoded) state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(decoded);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * encoded.size()));
}

void BM_EncodeEventPayload(benchmark::State& state) { Encoding(state, EventPayload()); }
void BM_DecodeEventPayload(benchmark::State& state) { Decoding(state, EventPayload()); }
void BM_EncodeRoomPlayers(benchmark::State& state) { Encoding(state, RoomPlayers()); }
void BM_DecodeRoomPlayers(benchmark::State& state) { Decoding(state, RoomPlayers()); }

BENCHMARK(BM_EncodeEventPayload);
BENCHMARK(BM_DecodeEventPayload);
BENCHMARK(BM_EncodeRoomPlayers);
BENCHMARK(BM_DecodeRoomPlayers);

}  // namespace
}  // namespace brimhold::wire
