// The byte text box: a Qt plain-text editor that holds, edits and reports bytes.
#pragma once

#include <QPlainTextEdit>

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/control_font.h"
#include "platform/qt/box_text_codec.h"
#include "platform/text_box.h"

namespace koraven::platform::qt {

// Every byte is one widget character (CR LF one line break) through a fixed reversible
// mapping, so any byte string survives display and editing. Key events follow the Windows
// model (key-down, key-press, key-up) through an optional TextBoxKeyHandler before the box
// acts. The widget's document is the only copy of the text.
class ByteTextBox : public QPlainTextEdit, public TextBox {
  Q_OBJECT

 public:
  explicit ByteTextBox(QWidget* parent = nullptr);

  std::string text() const override;
  void setText(std::string_view bytes) override;
  int textLength() const override;
  unsigned char byteAt(int pos) const override;
  int selStart() const override;
  int selLength() const override;
  void setSelStart(int pos) override;
  void setSelLength(int length) override;
  std::string selText() const override;
  void setSelText(std::string_view bytes) override;
  bool replaceEach(std::span<const TextChange> changes, int caretAfter) override;
  void sendKeyMessage(int virtualKey, bool down, bool shift) override;
  void setFileLengthRule(const FileLengthRule& rule) override;
  std::int64_t fileLength() const override;
  bool fitsInFile(int start, int length, std::string_view bytes) const override;
  void setTooLongHandler(std::function<void(bool typed)> handler) override { tooLong_ = std::move(handler); }

  // The handler that sees every key event first; nullptr for none. Not owned.
  void setKeyHandler(TextBoxKeyHandler* handler) { handler_ = handler; }
  TextBoxKeyHandler* keyHandler() const { return handler_; }

  // One line, no wrapping, no scroll bars, Enter and Tab left to the dialog; CR and LF
  // are shown as symbols.
  void setSingleLine(bool on);
  bool isSingleLine() const { return singleLine_; }

  // Shift-JIS bytes under a Far-East font. The bytes, caret and selection stay.
  void setFarEastMode(bool on);
  bool farEastMode() const { return codec_.farEast(); }

  // The face is backed by Thai and Japanese fonts so Thai (with its positional forms) and
  // Shift-JIS text always show.
  void setBoxFont(const ControlFont& font);
  ControlFont boxFont() const { return font_; }

 signals:
  // Every change of the text, also one made by the program.
  void textBytesChanged();
  // A mouse button was released inside the box.
  void clicked();

 protected:
  bool event(QEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  QMimeData* createMimeDataFromSelection() const override;
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  bool deliverCharacter(int code);
  bool ownKeyAction(int virtualKey, Qt::KeyboardModifiers modifiers);
  void moveOneCharacter(int delta, bool extend);
  void deleteOneCharacter(int delta);
  void cutSelection();
  void insertBytes(std::string_view bytes);
  // What the user puts in at the caret: refused whole when the file would grow too long.
  void insertChecked(std::string_view bytes, bool typed);
  bool forwardToEditor(int virtualKey, Qt::KeyboardModifiers modifiers);
  void replaceAllKeepingSelection(const std::function<void()>& change);
  void applyBoxFont();
  void applyFallbackFacesLater();
  bool holdsNoCharacters() const;
  void updateSingleLineHeight();
  void setCursorInView(const QTextCursor& c);

  // Widget characters [from, to) and the text that replaces them, one piece of a change.
  struct WidgetChange {
    int from = 0, to = 0;
    QString text;
  };
  // Works out the widget changes of byte changes (byte_text_box_changes.cpp).
  friend class WidgetChanges;

  // The file length of the widget characters from..to (block separators as line breaks).
  std::int64_t fileLengthOfWidgetRange(int from, int to) const;
  std::int64_t fileLengthOfChar(QChar c) const;
  // The text removed next, weighed before it goes, so the change costs only its own length.
  void expectRemoval(int from, int to);
  void noteFileLengthChange(int position, int removed, int added);

  // Byte positions and widget positions.
  int byteOfWidget(int widgetPos) const;
  int widgetOfByte(int bytePos, bool roundUp) const;
  int blockByteStart(int blockNumber) const;
  void noteFarEastChange(int position, int added);
  void rebuildFarEastIndex() const;
  void addToFarEastIndex(int blockNumber, int bytes) const;

  BoxTextCodec codec_;
  TextBoxKeyHandler* handler_ = nullptr;
  ControlFont font_;
  bool fontPending_ = false;  // font_ is not applied to the widget yet
  bool fallbackFacesPending_ = false;  // font_ is applied with its own face alone
  bool painted_ = false;
  bool singleLine_ = false;
  bool settingText_ = false;
  int lastRevision_ = 0;
  // The modifiers of the key event being processed, for synchronous key messages.
  const Qt::KeyboardModifiers* eventModifiers_ = nullptr;
  // Far-East mode: each block's bytes (its CR LF included) in a Fenwick tree, so that a byte
  // position costs O(log blocks) and a change rescans only the blocks it touched. The bytes of
  // a block's characters are also kept in its user state, so that a change of the number of
  // blocks rebuilds the tree without reading the text.
  mutable std::vector<int> farEastIndex_;  // 1-based
  mutable bool farEastIndexDirty_ = true;
  // The file length of the text by the rule, fixed part left out, kept up to date change by
  // change: a change whose removed text was not weighed beforehand (undo, redo, what Qt does
  // itself) makes it unknown, and the next question counts the whole text once.
  FileLengthRule lengthRule_;
  mutable std::int64_t textFileLength_ = 0;
  mutable bool fileLengthKnown_ = false;
  struct ExpectedRemoval {
    int position = -1, count = 0;
    std::int64_t length = 0;
  } expectedRemoval_;
  // While replaceEach's changes are made: how much they add to the file length, weighed run by
  // run, for the one change notification Qt gives for all of them.
  bool replacingEach_ = false;
  std::optional<std::int64_t> pendingGrowth_;
  std::function<void(bool)> tooLong_;
};

}  // namespace koraven::platform::qt
