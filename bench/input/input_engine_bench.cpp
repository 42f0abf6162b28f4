// The input engine's own work per key, on the in-memory box, in a 32000-byte document.
#include <benchmark/benchmark.h>

#include <string_view>
#include <vector>

#include "input/input_engine.h"
#include "platform/fake/fake_services.h"
#include "platform/fake/fake_text_box.h"
#include "thai_document.h"

namespace koraven::input {
namespace {

namespace vk = platform::vk;
namespace sm = platform::shiftmask;

struct Key {
  int virtualKey, shiftMask, charCode;
};

// Ordinary typing of Thai words with marks, moves over cells and deletions; it leaves the
// text as it found it, so every round works on the same document.
const std::vector<Key>& keyStream() {
  static const std::vector<Key> keys = [] {
    std::vector<Key> k;
    for (const char c : std::string_view("dbjxbjdjesy")) k.push_back({c - 0x20, 0, c});
    k.push_back({vk::Left, 0, 0});
    k.push_back({vk::Left, 0, 0});
    k.push_back({vk::Right, sm::Shift, 0});
    k.push_back({vk::Right, 0, 0});
    k.push_back({vk::Home, 0, 0});
    k.push_back({vk::End, 0, 0});
    for (int i = 0; i < 11; ++i) k.push_back({vk::Back, 0, 0});
    return k;
  }();
  return keys;
}

void typeKeys(benchmark::State& state, bool middle) {
  settings::Settings settings;
  ThaiKeyTable table;
  table.build(0);
  bool farEast = false;
  platform::fake::FakeSystemServices system;
  InputEngine engine({settings, table, farEast, system, [](bool) {}, {}});
  engine.toggleThaiMode();
  platform::fake::FakeTextBox box(bench::thaiDocument(32000));
  box.setKeyHandler(&engine);
  const int at = middle ? box.textLength() / 2 - 2 : box.textLength();  // after a Latin word
  box.setSelStart(at);
  std::size_t keys = 0;
  for (auto _ : state) {
    box.setSelStart(at);
    for (const Key& k : keyStream()) box.typeKey(k.virtualKey, k.shiftMask, k.charCode);
    keys += keyStream().size();
  }
  // Seconds per key (target: 5 us).
  state.counters["per_key"] = benchmark::Counter(
      static_cast<double>(keys), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_EngineKeysAtEnd(benchmark::State& state) { typeKeys(state, false); }
void BM_EngineKeysInMiddle(benchmark::State& state) { typeKeys(state, true); }
BENCHMARK(BM_EngineKeysAtEnd);
BENCHMARK(BM_EngineKeysInMiddle);

}  // namespace
}  // namespace koraven::input

BENCHMARK_MAIN();
