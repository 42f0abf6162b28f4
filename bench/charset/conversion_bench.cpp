// Every whole-text conversion on 50 MB beside a memcpy of the same buffer, Thai and ASCII text.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "charset/block_convert.h"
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

const std::string& utf8Text() {
  static const std::string text = thaiBytesToUtf8(thaiText());
  return text;
}

const std::string& source(int which) {
  switch (which) {
    case 0: return thaiText();
    case 1: return asciiText();
    case 2: return thaiTrueTypeText();
    default: return utf8Text();
  }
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

// Conversions into an output buffer made beforehand, as memcpy writes into one: the time of
// the conversion alone. (The functions that return a new string add making it; for 50 MB the
// system's fresh pages cost more than the conversion.)
template <std::size_t (*Convert)(const std::string&, char*), std::size_t Growth>
void intoBuffer(benchmark::State& state) {
  const std::string& input = source(static_cast<int>(state.range(0)));
  std::string out(Growth * input.size() + 4, '\0');
  for (auto _ : state) {
    benchmark::DoNotOptimize(Convert(input, out.data()));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
}

std::size_t lumasetCopy(const std::string& t, char* out) {
  translateLumaset(t.data(), t.size(), out, keymapCopyTable);
  return t.size();
}
std::size_t lumasetPaste(const std::string& t, char* out) {
  translateLumaset(t.data(), t.size(), out, keymapPasteTable);
  return t.size();
}
std::size_t toUtf8(const std::string& t, char* out) { return thaiBytesToUtf8(t.data(), t.size(), out); }
std::size_t fromUtf8(const std::string& t, char* out) { return Utf8ToThaiStream().convert(t, true, out); }

// Whole texts as a new string, allocation included.
template <std::string (*Convert)(const std::string&)>
void newText(benchmark::State& state) {
  const std::string& input = source(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::string out = Convert(input);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
}
std::string toUtf8String(const std::string& t) { return thaiBytesToUtf8(t); }

// Each --convert mode as the converter streams a file: blocks of 256 KiB (kConvertBlockSize),
// each into an output block of its own that stays in the cache, as a slot of the converter does.
const char* const kModes[] = {"tis-to-tt", "tt-to-tis", "doc-to-text", "to-lumaset", "from-lumaset", "to-utf8", "from-utf8"};
void inBlocks(benchmark::State& state) {
  const char* mode = kModes[state.range(0)];
  const std::string& input = source(static_cast<int>(state.range(1)));
  constexpr std::size_t kBlock = std::size_t{256} << 10;
  std::unique_ptr<BlockConverter> converter = makeBlockConverter(mode);
  std::string out(converter->maxOutput(kBlock), '\0');
  for (auto _ : state) {
    converter = makeBlockConverter(mode);
    for (std::size_t at = 0; at < input.size(); at += kBlock) {
      const std::string_view block = std::string_view(input).substr(at, kBlock);
      benchmark::DoNotOptimize(converter->convert(block, at + kBlock >= input.size(), out.data()));
      benchmark::ClobberMemory();
    }
  }
  state.SetLabel(mode);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
}

// Argument 0: realistic Thai text (TIS-620); 1: pure ASCII; 2: the Thai text in the Thai
// TrueType set; 3: the Thai text in UTF-8 (about 2.7 times as many bytes; bytes counted are
// the input's).
BENCHMARK(memcpyBaseline)->Arg(0)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(inPlace<toThaiTrueType>)->Name("convertToThaiTrueType")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(inPlace<toTis>)->Name("convertToTis")->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(inPlace<docText>)->Name("convertDocText")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(intoBuffer<lumasetCopy, 1>)->Name("lumasetCopy")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(intoBuffer<lumasetPaste, 1>)->Name("lumasetPaste")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(intoBuffer<toUtf8, 3>)->Name("thaiBytesToUtf8")->Arg(0)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(intoBuffer<fromUtf8, 1>)->Name("utf8ToThaiBytes")->Arg(3)->Arg(1)->Unit(benchmark::kMillisecond);
// Arguments: the mode (kModes), then the text as above.
BENCHMARK(inBlocks)->Args({0, 0})->Args({1, 2})->Args({2, 0})->Args({3, 0})->Args({4, 0})->Args({5, 0})->Args({6, 3})->Unit(benchmark::kMillisecond);
BENCHMARK(newText<toUtf8String>)->Name("thaiBytesToUtf8/newString")->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
