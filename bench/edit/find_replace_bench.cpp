// Find and replace on a full document through the real editor and find window: Replace All of
// 5000 occurrences in 32000 bytes (target 200 ms), Find Next of an absent word (target 1 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>

#include <string>

#include "app/search_dialog.h"
#include "app_fixture.h"
#include "platform/qt/byte_text_box.h"

namespace {

using koraven::app::SearchDialog;
using koraven::app::test::StartedEditor;
using koraven::program::Command;

constexpr int DocumentBytes = 32000;
const std::string Word = "\xA1\xD4";  // กิ

// 32000 bytes of Thai and Latin text in lines of ten words, with Word exactly 5000 times.
std::string documentWithWord() {
  std::string text;
  for (int i = 0; i < 5000; ++i) text += Word + "abc" + (i % 10 == 9 ? "\r\n" : " ");
  text.append(DocumentBytes - text.size(), 'x');
  return text;
}

SearchDialog& openFind(StartedEditor& editor, const std::string& search, const std::string& replacement) {
  editor.window().runCommand(Command::SearchReplace);
  auto* w = editor.window().findChild<SearchDialog*>("SearchDialog");
  w->searchBox()->setText(search);
  w->replaceBox()->setText(replacement);
  return *w;
}

void replaceAll(benchmark::State& state) {
  StartedEditor editor;
  SearchDialog& w = openFind(editor, Word, "\xBB\xD5\xE8");
  w.matchCaseBox()->setChecked(state.range(0) != 0);
  const std::string text = documentWithWord();
  for (auto _ : state) {
    state.PauseTiming();
    editor.edit().setText(text);
    editor.messages.shown.clear();
    state.ResumeTiming();
    w.replaceAllButton()->click();
  }
  if (editor.edit().textLength() != DocumentBytes + 5000) state.SkipWithError("not every occurrence was replaced");
}

void findNextAbsent(benchmark::State& state) {
  StartedEditor editor;
  SearchDialog& w = openFind(editor, "\xC1\xC2\xC3 absent", "");
  w.matchCaseBox()->setChecked(state.range(0) != 0);
  editor.edit().setText(documentWithWord());
  for (auto _ : state) {
    editor.window().runCommand(Command::SearchNext);  // F3: not found, the message is shown
    editor.messages.shown.clear();
  }
}

BENCHMARK(replaceAll)->ArgName("matchCase")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(findNextAbsent)->ArgName("matchCase")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
