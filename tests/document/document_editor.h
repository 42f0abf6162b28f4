// A started editor with a folder of real files, driven by the File menu's shortcuts.
#pragma once

#include <sys/stat.h>

#include <QApplication>
#include <QTest>
#include <optional>
#include <string>

#include "../app/app_fixture.h"
#include "document/document.h"
#include "document/document_commands.h"
#include "support/temp_folder.h"

namespace koraven::document::test {

using koraven::test::TempFolder;

inline constexpr const char* ReadError = "ファイル読み込み中に エラーが発生しました。";

// What stat says of the file under path now, as the file service stamps it; none when there is
// no file.
inline std::optional<platform::DiskStamp> stampOnDisk(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return platform::DiskStamp{.size = static_cast<std::uintmax_t>(st.st_size),
                             .modifiedNs = st.st_mtim.tv_sec * 1'000'000'000LL + st.st_mtim.tv_nsec,
                             .device = st.st_dev,
                             .inode = st.st_ino};
}

struct DocumentEditor {
  explicit DocumentEditor(std::string commandLine = "") : editor(app::test::QuietIni, std::move(commandLine)) {}

  platform::qt::ByteTextBox& edit() { return editor.edit(); }
  const Document& document() { return editor.app->document(); }
  // The document's operations, called as the menu would, for the outcome they return.
  DocumentCommands& files() { return editor.app->documentCommands(); }
  std::string caption() { return editor.window().windowTitle().toStdString(); }

  // A File menu shortcut, typed into the edit box as the user would.
  void press(Qt::Key key) { QTest::keyClick(&edit(), key, Qt::ControlModifier); }
  // The next file dialog answers with path and filter (a cancelled one with nothing).
  void answerDialog(const std::string& path, int filterIndex = 1) {
    editor.dialogs.fileAnswers.push_back(platform::FileDialogResult{path, filterIndex});
  }
  void cancelDialog() { editor.dialogs.fileAnswers.push_back(std::nullopt); }
  void answerPrompt(int id) { editor.messages.answers.push_back(id); }

  void open(const std::string& path, int filterIndex = 1) {
    answerDialog(path, filterIndex);
    press(Qt::Key_O);
  }
  // Types keys at the caret (Thai input is on: "d" is ก, 0xA1).
  void type(const char* keys) { QTest::keyClicks(&edit(), keys); }

  TempFolder folder;  // before the editor, so it outlives it
  app::test::StartedEditor editor;
};

}  // namespace koraven::document::test
