// The input engine's own work per key, on the in-memory box, in a 32000-byte document.
#include <benchmark/benchmark.h>

#include "platform/fake/fake_text_box.h"
#include "thai_document.h"

namespace koraven::typing {
namespace {

void typeKeys(benchmark::State& state, bool middle) {
  bench::ThaiEngine thai;
  const std::string document = bench::thaiDocument(32000);
  platform::fake::FakeTextBox box(document);
  box.setKeyHandler(&thai.engine);
  const int at = bench::typingPosition(document, middle);
  std::size_t keys = 0;
  for (auto _ : state) {
    box.setSelStart(at);
    for (const bench::Key& k : bench::typingRound()) box.typeKey(k.virtualKey, k.shiftMask, k.charCode);
    keys += bench::typingRound().size();
  }
  if (box.bytes() != document) state.SkipWithError("the typing round changed the document");
  // Seconds per key (target: 5 us).
  state.counters["per_key"] = benchmark::Counter(
      static_cast<double>(keys), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_EngineKeysAtEnd(benchmark::State& state) { typeKeys(state, false); }
void BM_EngineKeysInMiddle(benchmark::State& state) { typeKeys(state, true); }
BENCHMARK(BM_EngineKeysAtEnd);
BENCHMARK(BM_EngineKeysInMiddle);

}  // namespace
}  // namespace koraven::typing

BENCHMARK_MAIN();
