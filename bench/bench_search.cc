// The census, the relative search and the traced decode on data in memory:
// the message region of a full-size text-like image, beside the decoder's
// own figure (bench_decode) for the same region.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/census.h"
#include "core/char_table.h"
#include "core/decoder.h"
#include "core/relative_search.h"
#include "image_maker.h"

namespace zirel {
namespace {

std::vector<uint8_t> bench_region() {
  return testdata::text_like_region(REGION_READ_BYTES, 1);
}

void BM_Census(benchmark::State& state) {
  const std::vector<uint8_t> region = bench_region();
  for (auto _ : state) {
    benchmark::DoNotOptimize(take_census(region.data(), region.size(), REGION_SIZE));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(REGION_SIZE));
}
BENCHMARK(BM_Census)->Unit(benchmark::kMillisecond);

// A four-letter word in each order.
void BM_Search(benchmark::State& state) {
  const std::vector<uint8_t> region = bench_region();
  SearchOptions options;
  options.order = static_cast<SearchOrder>(state.range(0));
  if (options.order == SearchOrder::ALPHABET) options.alphabet = "あいうえおかきくけこ";
  SearchWord word;
  SearchRefusal refusal;
  if (!prepare_search("かきくこ", options, word, refusal)) {
    state.SkipWithError("the benchmark's word is refused");
    return;
  }
  size_t hits = 0;
  for (auto _ : state) {
    const SearchResult result =
        relative_search(region.data(), region.size(), REGION_SIZE, word);
    hits = result.hits.size();
    benchmark::DoNotOptimize(hits);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(REGION_SIZE));
  state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_Search)
    ->Arg(static_cast<int>(SearchOrder::GOJUON))
    ->Arg(static_cast<int>(SearchOrder::ALPHABET))
    ->Arg(static_cast<int>(SearchOrder::PATTERN))
    ->Unit(benchmark::kMillisecond);

// The decoded text with its item marks, as the page's line offsets need it.
void BM_DecodeTraced(benchmark::State& state) {
  const std::vector<uint8_t> region = bench_region();
  const std::vector<uint8_t> table_file = testdata::bench_table();
  CharTable table;
  load_char_table(table_file.data(), table_file.size(), table);
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        decode_region_traced(region.data(), region.size(), REGION_SIZE, table));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(REGION_SIZE));
}
BENCHMARK(BM_DecodeTraced)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zirel

BENCHMARK_MAIN();
