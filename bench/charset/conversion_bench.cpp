// Whole-text conversions on 50 MB against a memcpy of the same buffer, Thai and ASCII text.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "charset/doc_text.h"
#include "charset/lumaset.h"
#include "charset/thai_truetype.h"
#include "charset/thai_unicode.h"

namespace {

using namespace koraven::charset;

constexpr std::size_t kSize = 50u << 20;

// Words of everyday Thai with all kinds of marks, some Latin words, numbers and line ends,
// picked at random so the mark positions cannot be learned from a repeating pattern.
const std::string& thaiText() {
  static const std::string text = [] {
    const std::vector<std::string> words = {
        "ประเทศไทย", "มี", "ประวัติศาสตร์", "ยาวนาน", "ภาษาไทย", "เป็น", "ภาษาราชการ", "ผู้คน",
        "พูด", "ทั่ว", "น้ำใจ", "ของ", "คนไทย", "ปู่ย่า", "ตายาย", "ฟ้า", "ฝนตกหนัก", "ปิ่นโต",
        "ญี่ปุ่น", "ฐานข้อมูล", "กฎหมาย", "ปั้น", "ฟื้นฟู", "สิ่งที่", "ไม่", "ได้", "ก็", "จะ",
        "Koraven", "1.02", "(2024)", "กุ้ง", "ปุ๋ย", "บัญชี", "ฎีกา", "ปี่", "ฝั่ง", "ที่นี่"};
    std::vector<std::string> tis;
    for (const auto& w : words) tis.push_back(utf8ToThaiBytes(w));
    std::mt19937 rng(7);
    std::uniform_int_distribution<std::size_t> pick(0, tis.size() - 1);
    std::uniform_int_distribution<int> lineEnd(0, 11);
    std::string t;
    t.reserve(kSize + 64);
    while (t.size() < kSize) {
      t += tis[pick(rng)];
      t += lineEnd(rng) == 0 ? "\r\n" : " ";
    }
    t.resize(kSize);
    return t;
  }();
  return text;
}

const std::string& asciiText() {
  static const std::string text = [] {
    const std::string line = "The quick brown fox jumps over the lazy dog 0123456789.\r\n";
    std::string t;
    t.reserve(kSize + line.size());
    while (t.size() < kSize) t += line;
    t.resize(kSize);
    return t;
  }();
  return text;
}

// The same Thai text as the edit box holds it with the Thai TrueType set on.
const std::string& thaiTrueTypeText() {
  static const std::string text = [] {
    std::string t = thaiText();
    convertToThaiTrueType(t);
    return t;
  }();
  return text;
}

const std::string& source(int which) {
  return which == 0 ? thaiText() : which == 1 ? asciiText() : thaiTrueTypeText();
}

// In-place conversions start from a fresh copy each round (reusing the buffer); the copy is
// not timed.
template <void (*Convert)(std::string&)>
void inPlace(benchmark::State& state) {
  const std::string& input = source(static_cast<int>(state.range(0)));
  std::string work = input;
  for (auto _ : state) {
    state.PauseTiming();
    work.assign(input);  // the clean-up may have shortened it
    state.ResumeTiming();
    Convert(work);
    benchmark::DoNotOptimize(work.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
}

void memcpyBaseline(benchmark::State& state) {
  const std::string& input = source(static_cast<int>(state.range(0)));
  std::string work(input.size(), '\0');
  for (auto _ : state) {
    std::memcpy(work.data(), input.data(), input.size());
    benchmark::DoNotOptimize(work.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
}

void toThaiTrueType(std::string& t) { convertToThaiTrueType(t); }
void toTis(std::string& t) { convertToTis(t); }
void docText(std::string& t) { convertDocText(t); }

void lumasetCopy(benchmark::State& state) {
  const std::string& input = source(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::string out = translateLumaset(input, keymapCopyTable);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
}

// Argument 0: realistic Thai text (TIS-620); 1: pure ASCII; 2: the Thai text in the Thai
// TrueType set.
BENCHMARK(memcpyBaseline)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(inPlace<toThaiTrueType>)->Name("convertToThaiTrueType")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(inPlace<toTis>)->Name("convertToTis")->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(inPlace<docText>)->Name("convertDocText")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(lumasetCopy)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
