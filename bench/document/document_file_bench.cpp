// Opening and saving a 32000-byte file through the started editor, as the File menu does it:
// the read or write, the conversions, and the edit area taking or giving the text.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/editor_app.h"
#include "app/main_window.h"
#include "charset/thai_unicode.h"
#include "document/document.h"
#include "platform/fake/fake_platform.h"

namespace {

using namespace koraven;

constexpr std::size_t FileSize = 32000;

// Thai and Latin lines (TIS-620), as a document is.
std::string tisLine() {
  return "\xA1\xD4\xE8\xB9\xE9\xD3 Koraven \xBB\xD4\xE8\xB9 \xC0\xD2\xC9\xD2\xE4\xB7\xC2 text "
         "\xA1\xD2\xC3\xBE\xD4\xC1\xBE\xEC \xCA\xC7\xD1\xCA\xB4\xD5 editor 12";
}

// File contents of exactly FileSize bytes: TIS-620 with CR LF, or UTF-8 with LF.
std::string fileOf(bool utf8) {
  const std::string line = utf8 ? charset::thaiBytesToUtf8(tisLine()) + "\n" : tisLine() + "\r\n";
  std::string text;
  while (text.size() + line.size() <= FileSize) text += line;
  text.append(FileSize - text.size(), 'x');
  return text;
}

std::filesystem::path benchFolder() {
  auto dir = std::filesystem::temp_directory_path() /
             ("document_bench_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  return dir;
}

struct Editor : platform::fake::FakeServices {
  Editor() : FakeServices("[GeneralOptions]\r\nWindowPos=1500 1500 9000 6000\r\nKeyboardType=101\r\n") {
    app = std::make_unique<app::EditorApp>(platform, "/nonexistent-program-dir", (benchFolder() / "state").string());
    app->start("");
  }
  platform::Platform platform = services();
  std::unique_ptr<app::EditorApp> app;
};

void openFile(benchmark::State& state, bool utf8) {
  Editor editor;
  const auto path = (benchFolder() / "open.txt").string();
  std::ofstream(path, std::ios::binary) << fileOf(utf8);
  for (auto _ : state) {
    editor.dialogs.fileAnswers.push_back(platform::FileDialogResult{path, 1});
    editor.app->window().runCommand(program::Command::FileOpen);
  }
  if (editor.app->window().editArea()->textLength() < 10000 || !editor.messages.shown.empty())
    state.SkipWithError("the file did not open");
  std::filesystem::remove_all(benchFolder());
}

// Save of a changed named document: the text out of the edit area, back to TIS-620 (and
// UTF-8), and the atomic replacement with its fsync.
void saveFile(benchmark::State& state, bool utf8) {
  Editor editor;
  const auto path = (benchFolder() / "save.txt").string();
  std::ofstream(path, std::ios::binary) << fileOf(utf8);
  editor.dialogs.fileAnswers.push_back(platform::FileDialogResult{path, 1});
  editor.app->window().runCommand(program::Command::FileOpen);
  for (auto _ : state) {
    editor.app->document().markModified();
    editor.app->window().runCommand(program::Command::FileSave);
  }
  if (std::filesystem::file_size(path) != FileSize || !editor.messages.shown.empty())
    state.SkipWithError("the file was not written back as it came");
  std::filesystem::remove_all(benchFolder());
}

BENCHMARK_CAPTURE(openFile, tis620CrLf, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(openFile, utf8Lf, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(saveFile, tis620CrLf, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(saveFile, utf8Lf, true)->Unit(benchmark::kMillisecond);

}  // namespace
