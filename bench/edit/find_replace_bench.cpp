// Find and replace on a full document through the real editor and find window: Replace All of
// 5000 occurrences in 32000 bytes against a bare QPlainTextEdit doing the same (target: at most
// 1.0 times its time), Find Next of an absent word (target 1 ms). Qt's offscreen platform for
// both sides unless QT_QPA_PLATFORM says otherwise.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "app/search_dialog.h"
#include "app_fixture.h"
#include "platform/display_codec.h"
#include "platform/qt/byte_text_box.h"

namespace {

using koraven::app::SearchDialog;
using koraven::app::test::StartedEditor;
using koraven::program::Command;

constexpr int DocumentBytes = 32000;
constexpr int Occurrences = 5000;
constexpr int Rounds = 15;
const std::string Word = "\xA1\xD4";  // กิ
// As long as the word, or shorter: the document is at the file limit, a longer one is refused.
const std::string Replacements[] = {"\xBB\xD5", "\xBB"};  // ปี, ป

// 32000 bytes of Thai and Latin text in lines of ten words, with Word exactly 5000 times.
std::string documentWithWord() {
  std::string text;
  for (int i = 0; i < Occurrences; ++i) text += Word + "abc" + (i % 10 == 9 ? "\r\n" : " ");
  text.append(DocumentBytes - text.size(), 'x');
  return text;
}

QString shown(const std::string& bytes) { return QString::fromStdU16String(koraven::platform::bytesToDisplay(bytes)); }

SearchDialog& openFind(StartedEditor& editor, const std::string& search, const std::string& replacement) {
  editor.window().runCommand(Command::SearchReplace);
  auto* w = editor.window().findChild<SearchDialog*>("SearchDialog");
  w->searchBox()->setText(search);
  w->replaceBox()->setText(replacement);
  return *w;
}

using Clock = std::chrono::steady_clock;

// The milliseconds of work, the repaint it leads to included (both sides lay out lazily).
template <typename Work>
double timedMs(Work&& work) {
  const auto start = Clock::now();
  work();
  QApplication::processEvents();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The peer: a shown QPlainTextEdit of the same size and font holding the same text, replacing
// with QTextDocument::find and QTextCursor::insertText in one edit block.
class BareReplaceLoop {
 public:
  explicit BareReplaceLoop(const QWidget& like) {
    edit_.setFont(like.font());
    edit_.resize(like.size());
    edit_.show();
  }
  void reset(const QString& text) {
    edit_.setPlainText(text);
    QApplication::processEvents();
  }
  int replaceAll(const QString& word, const QString& replacement, bool matchCase) {
    QTextDocument* doc = edit_.document();
    const QTextDocument::FindFlags flags = matchCase ? QTextDocument::FindCaseSensitively : QTextDocument::FindFlags();
    QTextCursor block(doc);
    block.beginEditBlock();
    int count = 0;
    for (QTextCursor found = doc->find(word, 0, flags); !found.isNull(); found = doc->find(word, found, flags)) {
      found.insertText(replacement);
      ++count;
    }
    block.endEditBlock();
    return count;
  }
  QString text() const { return edit_.toPlainText(); }

 private:
  QPlainTextEdit edit_;
};

// Koraven's Replace All through the find window's button against the bare loop, in turns, so
// that both meet the same machine load. Counters: each side's minimum and median, and their
// ratios (koraven over the peer).
void replaceAllAgainstBareLoop(benchmark::State& state) {
  const bool matchCase = state.range(0) != 0;
  const std::string& replacement = Replacements[state.range(1)];
  StartedEditor editor;
  SearchDialog& w = openFind(editor, Word, replacement);
  w.matchCaseBox()->setChecked(matchCase);
  BareReplaceLoop bare(editor.edit());
  const std::string text = documentWithWord();
  std::string expected = text;
  for (std::size_t at = expected.find(Word); at != std::string::npos; at = expected.find(Word, at + replacement.size()))
    expected.replace(at, Word.size(), replacement);

  std::vector<double> koraven, peer;
  for (auto _ : state) {
    for (int round = 0; round < Rounds; ++round) {
      editor.edit().setText(text);
      editor.messages.shown.clear();
      QApplication::processEvents();
      koraven.push_back(timedMs([&] { w.replaceAllButton()->click(); }));
      if (editor.edit().text() != expected) state.SkipWithError("Replace All left another text");

      bare.reset(shown(text));
      int count = 0;
      peer.push_back(timedMs([&] { count = bare.replaceAll(shown(Word), shown(replacement), matchCase); }));
      if (count != Occurrences || bare.text() != shown(expected)) state.SkipWithError("the bare loop left another text");
    }
  }
  state.counters["koraven_min_ms"] = *std::min_element(koraven.begin(), koraven.end());
  state.counters["koraven_median_ms"] = median(koraven);
  state.counters["bare_min_ms"] = *std::min_element(peer.begin(), peer.end());
  state.counters["bare_median_ms"] = median(peer);
  state.counters["ratio_min"] = state.counters["koraven_min_ms"] / state.counters["bare_min_ms"];
  state.counters["ratio_median"] = state.counters["koraven_median_ms"] / state.counters["bare_median_ms"];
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

BENCHMARK(replaceAllAgainstBareLoop)
    ->ArgNames({"matchCase", "shorter"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(findNextAbsent)->ArgName("matchCase")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
