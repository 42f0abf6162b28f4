// Typing through the real byte text box with the input engine, in a short and a long document.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>

#include "platform/qt/byte_text_box.h"
#include "thai_document.h"

namespace koraven::typing {
namespace {

namespace vk = platform::vk;

Qt::Key qtKeyOf(int virtualKey) {
  switch (virtualKey) {
    case vk::Left: return Qt::Key_Left;
    case vk::Right: return Qt::Key_Right;
    case vk::Back: return Qt::Key_Backspace;
    default: return Qt::Key_unknown;
  }
}

// Arguments: document size in bytes, 1 to type in the middle line (0: at the end).
// One round is the key stream of thai_document.h; per_key includes the repaint.
void BM_TypingInBox(benchmark::State& state) {
  bench::ThaiEngine thai;
  platform::qt::ByteTextBox box;
  box.setKeyHandler(&thai.engine);
  box.resize(640, 480);
  box.show();
  box.setFocus();
  const std::string document = bench::thaiDocument(static_cast<std::size_t>(state.range(0)));
  box.setText(document);
  const int at = bench::typingPosition(document, state.range(1) != 0);
  QApplication::processEvents();

  std::size_t keys = 0;
  for (auto _ : state) {
    box.setSelStart(at);
    for (const bench::Key& k : bench::typingRound()) {
      const Qt::KeyboardModifiers mods =
          k.shiftMask ? Qt::ShiftModifier : Qt::KeyboardModifiers();
      if (k.charCode) {
        QTest::keyClick(&box, static_cast<char>(k.charCode), mods);
      } else {
        QTest::keyClick(&box, qtKeyOf(k.virtualKey), mods);
      }
      QApplication::processEvents();  // the repaint belongs to the key
    }
    keys += bench::typingRound().size();
  }
  if (box.text() != document) state.SkipWithError("the typing round changed the document");
  // Seconds per key (target: 2 ms, and the two sizes within 25% of each other).
  state.counters["per_key"] = benchmark::Counter(
      static_cast<double>(keys), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// About 1000 keys per run: 32 keys per round.
BENCHMARK(BM_TypingInBox)
    ->ArgNames({"bytes", "middle"})
    ->Args({1000, 0})->Args({1000, 1})->Args({32000, 0})->Args({32000, 1})
    ->Iterations(32)->Repetitions(3)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace koraven::typing
