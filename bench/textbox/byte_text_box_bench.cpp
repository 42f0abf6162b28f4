// Per-key work of the byte text box must not grow with the document: byte positions near the
// end of documents of growing size.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <string>

#include "platform/display_codec.h"
#include "platform/qt/byte_text_box.h"

namespace {

using koraven::platform::qt::ByteTextBox;

std::string document(int lines) {
  std::string line = "\xA1\xD4\xE8\xA2\xB9 abc \xC0\xD2\xC9\xD2\r\n";
  std::string text;
  for (int i = 0; i < lines; ++i) text += line;
  return text;
}

// What the input engine does around one key: read the caret, look at bytes, move the caret.
void perKeyPositions(benchmark::State& state, bool farEast) {
  ByteTextBox box;
  box.setFarEastMode(farEast);
  box.setText(document(static_cast<int>(state.range(0))));
  const int pos = box.textLength() - 7;
  for (auto _ : state) {
    box.setSelStart(pos);
    benchmark::DoNotOptimize(box.byteAt(box.selStart() - 1));
    box.setSelLength(2);
    benchmark::DoNotOptimize(box.selLength());
  }
}

// Typing one character and taking it back: a change, then the positions again.
void typeAndDelete(benchmark::State& state) {
  ByteTextBox box;
  box.setText(document(static_cast<int>(state.range(0))));
  const int pos = box.textLength() - 7;
  for (auto _ : state) {
    box.setSelStart(pos);
    box.setSelText("\xA1");
    box.setSelStart(pos);
    box.setSelLength(1);
    box.setSelText("");
    benchmark::DoNotOptimize(box.textLength());
  }
}

// The same with the file length counted and asked before each character, as typing into a
// document does: the count must add nothing that grows with the document.
void typeAndDeleteCounted(benchmark::State& state) {
  ByteTextBox box;
  koraven::platform::FileLengthRule rule;
  for (int b = 0x80; b < 256; ++b) rule.byteLength[static_cast<std::size_t>(b)] = 3;
  rule.limit = 1'000'000;
  box.setFileLengthRule(rule);
  box.setText(document(static_cast<int>(state.range(0))));
  const int pos = box.textLength() - 7;
  for (auto _ : state) {
    box.setSelStart(pos);
    benchmark::DoNotOptimize(box.fitsInFile(pos, 0, "\xA1"));
    box.setSelText("\xA1");
    box.setSelStart(pos);
    box.setSelLength(1);
    box.setSelText("");
    benchmark::DoNotOptimize(box.fileLength());
  }
}

// The same edit on Qt's own editor, the floor the box is built on.
void qtTypeAndDelete(benchmark::State& state) {
  QPlainTextEdit edit;
  edit.setPlainText(QString::fromStdU16String(koraven::platform::bytesToDisplay(document(static_cast<int>(state.range(0))))));
  const int pos = edit.document()->characterCount() - 7;
  for (auto _ : state) {
    QTextCursor c = edit.textCursor();
    c.setPosition(pos);
    c.insertText(QString(QChar(0x0E01)));
    c.setPosition(pos);
    c.setPosition(pos + 1, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    edit.setTextCursor(c);
  }
}

BENCHMARK_CAPTURE(perKeyPositions, oneByte, false)->Arg(100)->Arg(2000)->Arg(20000);
BENCHMARK_CAPTURE(perKeyPositions, farEast, true)->Arg(100)->Arg(2000)->Arg(20000);
BENCHMARK(typeAndDelete)->Arg(100)->Arg(2000)->Arg(20000);
BENCHMARK(typeAndDeleteCounted)->Arg(100)->Arg(2000)->Arg(20000);
BENCHMARK(qtTypeAndDelete)->Arg(100)->Arg(2000)->Arg(20000);

}  // namespace
