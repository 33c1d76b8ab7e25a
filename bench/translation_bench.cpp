#include <benchmark/benchmark.h>

#include <string>

#include "localisation/translation_table.h"
#include "platform/json/json.h"

namespace brimhold {
namespace {

// A table of 1,000 keys shaped like the shipped ones: short keys, a phrase each.
std::string ThousandKeyTable() {
  Json table = Json::object();
  for (int i = 0; i < 1000; ++i)
    table["key_" + std::to_string(i)] = "A translated phrase of a few words, number " + std::to_string(i);
  return DumpJson(table);
}

// Loading one authored table: parsing, the repeated-key and type checks, building the map.
void BM_LoadThousandKeyTable(benchmark::State& state) {
  const std::string text = ThousandKeyTable();
  for (auto _ : state) {
    JsonReader reader("bench.json");
    std::optional<TranslationTable> table = ParseAuthoredTable(text, reader);
    benchmark::DoNotOptimize(table);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_LoadThousandKeyTable)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brimhold
