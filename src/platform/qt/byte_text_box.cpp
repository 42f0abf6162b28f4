// The byte text box: a Qt plain-text editor that holds, edits and reports bytes.
#include "platform/qt/byte_text_box.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>

#include <algorithm>
#include <cmath>

#include "platform/qt/clipboard_bytes.h"
#include "platform/qt/virtual_keys.h"

namespace koraven::platform::qt {
namespace {

constexpr char16_t kBlockSeparator = BoxTextCodec::kBlockSeparator;

// Thai faces with the positional forms, a Japanese face for Shift-JIS text (it also has the
// numbered symbols of the bytes no set defines), and the face of the control-code symbols.
const QStringList kFallbackFaces = {"Loma", "Garuda", "Norasi", "Noto Sans CJK JP", "Symbola"};
constexpr double kDefaultPointSize = 12;
constexpr int kTabStopChars = 8;  // the Windows edit control's stops: 32 dialog units

// Makes the modifiers of the key event being handled visible to nested key messages.
class ModifierScope {
 public:
  ModifierScope(const Qt::KeyboardModifiers*& slot, const Qt::KeyboardModifiers& mods)
      : slot_(slot), saved_(slot) {
    slot_ = &mods;
  }
  ~ModifierScope() { slot_ = saved_; }
  ModifierScope(const ModifierScope&) = delete;
  ModifierScope& operator=(const ModifierScope&) = delete;

 private:
  const Qt::KeyboardModifiers*& slot_;
  const Qt::KeyboardModifiers* saved_;
};

bool isFunctionKey(int key) { return key >= Qt::Key_F1 && key <= Qt::Key_F35; }

}  // namespace

ByteTextBox::ByteTextBox(QWidget* parent) : QPlainTextEdit(parent) {
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setLineWrapMode(WidgetWidth);
  // Thai has no spaces between words; a long run must still wrap.
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  lastRevision_ = document()->revision();
  connect(document(), &QTextDocument::contentsChange, this, [this](int position, int removed, int added) {
    noteFarEastChange(position, added);
    // A relayout (input-method preedit) reports equal counts without a new revision.
    const int revision = document()->revision();
    const bool changed = removed != added || revision != lastRevision_;
    lastRevision_ = revision;
    if (changed) noteFileLengthChange(position, removed, added);
    if (changed && !settingText_) emit textBytesChanged();
    // Text may need the fallback faces; they come before the next paint.
    if (changed && !holdsNoCharacters()) applyFallbackFacesLater();
  });
  // The font (the built-in one unless another is set by then) is applied when the box is first
  // polished: loading a font only to replace it at once would cost start-up time.
  fontPending_ = true;
}

// ---- Text and selection in bytes ----

std::string ByteTextBox::text() const {
  std::string out;
  out.reserve(static_cast<std::size_t>(document()->characterCount()) * (farEastMode() ? 2 : 1));
  unsigned char bytes[2];
  for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
    if (b != document()->begin()) out += "\r\n";
    for (const QChar c : b.text()) out.append(reinterpret_cast<const char*>(bytes), codec_.bytesOf(c, bytes));
  }
  return out;
}

void ByteTextBox::setText(std::string_view bytes) {
  // Text set before the box is first shown is laid out once, in its own font.
  if (fontPending_) applyBoxFont();
  settingText_ = true;
  setPlainText(codec_.decode(bytes, !singleLine_));
  settingText_ = false;
  lastRevision_ = document()->revision();
  farEastIndexDirty_ = true;
  // Every character holds its bytes and a CR LF is a line break: the bytes weigh what the box
  // holds. A one-line box shows CR and LF as characters of their own, and counts them later.
  if (!singleLine_) {
    textFileLength_ = textLengthByRule(lengthRule_, bytes);
    fileLengthKnown_ = true;
  }
  setSelStart(0);
  emit textBytesChanged();
}

int ByteTextBox::textLength() const {
  if (farEastMode()) return blockByteStart(document()->blockCount()) - 2;  // no CR LF after the last
  return document()->characterCount() - 1 + document()->blockCount() - 1;
}

unsigned char ByteTextBox::byteAt(int pos) const {
  const int w = widgetOfByte(pos, false);
  const QChar c = document()->characterAt(w);
  const int offset = pos - byteOfWidget(w);
  if (c == QChar(kBlockSeparator)) return offset == 0 ? '\r' : '\n';
  std::string bytes;
  codec_.appendBytes(c, bytes);
  return static_cast<unsigned char>(bytes[std::clamp<std::size_t>(offset, 0, bytes.size() - 1)]);
}

int ByteTextBox::selStart() const { return byteOfWidget(textCursor().selectionStart()); }

int ByteTextBox::selLength() const {
  const QTextCursor c = textCursor();
  return byteOfWidget(c.selectionEnd()) - byteOfWidget(c.selectionStart());
}

void ByteTextBox::setSelStart(int pos) {
  QTextCursor c = textCursor();
  c.setPosition(widgetOfByte(pos, false));
  setCursorInView(c);
}

void ByteTextBox::setSelLength(int length) {
  QTextCursor c = textCursor();
  const int start = c.selectionStart();
  const int end = widgetOfByte(byteOfWidget(start) + std::max(0, length), true);
  c.setPosition(start);
  c.setPosition(end, QTextCursor::KeepAnchor);
  setCursorInView(c);
}

// To show a caret far from the view, Qt lays out the blocks from the top of the view towards it,
// up to two views' worth, and as many again to move the view (after a change of many lines none
// of them is laid out any more). The view is first put just past the caret, without drawing: a
// view's lines above it, or the block after its own. Then only the view's lines are laid out,
// and Qt places the caret's line as from anywhere past it (at the bottom, or at the top).
void ByteTextBox::setCursorInView(const QTextCursor& c) {
  if (!singleLine_) {
    const int viewLines = viewport()->height() / std::max(1, fontMetrics().height()) + 2;
    const int caretLine = c.block().firstLineNumber();
    const int top = verticalScrollBar()->value();
    int start = -1;
    if (caretLine > top + 2 * viewLines) start = caretLine - viewLines;
    else if (caretLine + 2 * viewLines < top && c.block().next().isValid()) start = c.block().next().firstLineNumber();
    if (start >= 0) {
      viewport()->setUpdatesEnabled(false);
      verticalScrollBar()->setValue(start);
      viewport()->setUpdatesEnabled(true);
    }
  }
  setTextCursor(c);
  ensureCursorVisible();
}

std::string ByteTextBox::selText() const { return codec_.encode(textCursor().selectedText()); }

void ByteTextBox::setSelText(std::string_view bytes) { insertBytes(bytes); }

void ByteTextBox::insertBytes(std::string_view bytes) {
  QTextCursor c = textCursor();
  if (c.hasSelection()) expectRemoval(c.selectionStart(), c.selectionEnd());
  c.insertText(codec_.decode(bytes, !singleLine_));
  expectedRemoval_ = {};
  setTextCursor(c);
  ensureCursorVisible();
}

void ByteTextBox::insertChecked(std::string_view bytes, bool typed) {
  if (!fitsInFile(selStart(), selLength(), bytes)) {
    if (tooLong_) tooLong_(typed);
    return;
  }
  insertBytes(bytes);
}

// ---- File length ----

void ByteTextBox::setFileLengthRule(const FileLengthRule& rule) {
  lengthRule_ = rule;
  fileLengthKnown_ = false;
}

std::int64_t ByteTextBox::fileLength() const {
  if (!fileLengthKnown_) {
    textFileLength_ = fileLengthOfWidgetRange(0, document()->characterCount() - 1);
    fileLengthKnown_ = true;
  }
  return lengthRule_.fixedLength + textFileLength_;
}

bool ByteTextBox::fitsInFile(int start, int length, std::string_view bytes) const {
  if (lengthRule_.limit == FileLengthRule::NoLimit) return true;
  const std::int64_t before = fileLength();
  const int from = widgetOfByte(start, false);
  const int to = widgetOfByte(start + std::max(0, length), true);
  const std::int64_t after = before - fileLengthOfWidgetRange(from, to) +
                             textLengthByRule(lengthRule_, bytes);
  return changeFits(lengthRule_, before, after);
}

std::int64_t ByteTextBox::fileLengthOfWidgetRange(int from, int to) const {
  to = std::min(to, document()->characterCount() - 1);  // not the document's closing separator
  std::int64_t length = 0;
  constexpr int kFewCharacters = 64;
  if (to - from <= kFewCharacters) {  // a block's whole text would cost more on a long line
    for (int i = from; i < to; ++i) length += fileLengthOfChar(document()->characterAt(i));
    return length;
  }
  for (QTextBlock b = document()->findBlock(from); b.isValid() && b.position() < to; b = b.next()) {
    const QString t = b.text();
    const int end = std::min(to - b.position(), static_cast<int>(t.size()));
    for (int i = std::max(from - b.position(), 0); i < end; ++i) length += fileLengthOfChar(t[i]);
    if (b.position() + t.size() < to) length += lengthRule_.lineBreakLength;  // its separator
  }
  return length;
}

// A block separator, or a line break about to become one.
std::int64_t ByteTextBox::fileLengthOfChar(QChar c) const {
  if (c == QChar(kBlockSeparator) || c == u'\n') return lengthRule_.lineBreakLength;
  unsigned char bytes[2];
  const int n = codec_.bytesOf(c, bytes);
  return lengthRule_.byteLength[bytes[0]] + (n == 2 ? lengthRule_.byteLength[bytes[1]] : 0);
}

void ByteTextBox::expectRemoval(int from, int to) {
  if (fileLengthKnown_) expectedRemoval_ = {from, to - from, fileLengthOfWidgetRange(from, to)};
}

void ByteTextBox::noteFileLengthChange(int position, int removed, int added) {
  const ExpectedRemoval expected = std::exchange(expectedRemoval_, {});
  if (!fileLengthKnown_) return;
  if (replacingEach_) {
    // The growth was weighed for one notification of the whole; a second one is not known.
    if (pendingGrowth_) textFileLength_ += *std::exchange(pendingGrowth_, std::nullopt);
    else fileLengthKnown_ = false;
    return;
  }
  if (settingText_ || (removed > 0 && (expected.position != position || expected.count != removed))) {
    fileLengthKnown_ = false;
    return;
  }
  if (removed > 0) textFileLength_ -= expected.length;
  textFileLength_ += fileLengthOfWidgetRange(position, position + added);
}

// ---- Byte positions ----
// One-byte mode: each block separator is CR LF, so a position gains one byte per block before
// it. Far-East mode: a character is one or two bytes; block offsets come from the block index
// and the rest is a scan within the block.

// blockNumber may be the block count: the bytes of all blocks, each with a CR LF.
int ByteTextBox::blockByteStart(int blockNumber) const {
  if (farEastMode()) {
    rebuildFarEastIndex();
    int bytes = 0;
    for (auto i = static_cast<std::size_t>(blockNumber); i > 0; i &= i - 1) bytes += farEastIndex_[i];
    return bytes;
  }
  return document()->findBlockByNumber(blockNumber).position() + blockNumber;
}

int ByteTextBox::byteOfWidget(int widgetPos) const {
  const QTextBlock block = document()->findBlock(widgetPos);
  const int k = block.blockNumber();
  if (!farEastMode()) return widgetPos + k;
  int bytes = blockByteStart(k);
  const QString t = block.text();
  const int n = std::min<int>(widgetPos - block.position(), static_cast<int>(t.size()));
  for (int i = 0; i < n; ++i) bytes += codec_.byteLength(t[i]);
  return bytes;
}

int ByteTextBox::widgetOfByte(int bytePos, bool roundUp) const {
  const int b = std::clamp(bytePos, 0, textLength());
  int lo = 0, hi = document()->blockCount() - 1;
  while (lo < hi) {  // the last block that starts at or before b
    const int mid = (lo + hi + 1) / 2;
    if (blockByteStart(mid) <= b) lo = mid; else hi = mid - 1;
  }
  const QTextBlock block = document()->findBlockByNumber(lo);
  const int offset = b - blockByteStart(lo);
  const int chars = block.length() - 1;
  int w = 0, bytes = 0;
  if (farEastMode()) {
    const QString t = block.text();
    while (w < chars) {
      const int len = codec_.byteLength(t[w]);
      if (bytes + len > offset) break;
      bytes += len;
      ++w;
    }
  } else {
    w = std::min(offset, chars);
    bytes = w;
  }
  // Inside a double-byte character or between CR and LF: to one side of it.
  if (bytes < offset && roundUp) ++w;
  return block.position() + w;
}

// The blocks a change touched get their bytes counted again; with the number of blocks
// unchanged the tree takes the differences, otherwise it is rebuilt from the counts.
void ByteTextBox::noteFarEastChange(int position, int added) {
  if (!farEastMode()) {
    farEastIndexDirty_ = true;  // counts of an earlier Far-East time are stale
    return;
  }
  const bool keepTree =
      !farEastIndexDirty_ && farEastIndex_.size() == static_cast<std::size_t>(document()->blockCount()) + 1;
  for (QTextBlock b = document()->findBlock(position); b.isValid() && b.position() <= position + added;
       b = b.next()) {
    int bytes = 0;
    for (const QChar c : b.text()) bytes += codec_.byteLength(c);
    if (keepTree) {
      const int k = b.blockNumber();
      addToFarEastIndex(k, bytes + 2 - (blockByteStart(k + 1) - blockByteStart(k)));
    }
    b.setUserState(bytes);
  }
  if (!keepTree) farEastIndexDirty_ = true;
}

void ByteTextBox::addToFarEastIndex(int blockNumber, int bytes) const {
  for (auto i = static_cast<std::size_t>(blockNumber) + 1; i < farEastIndex_.size(); i += i & (~i + 1))
    farEastIndex_[i] += bytes;
}

void ByteTextBox::rebuildFarEastIndex() const {
  if (!farEastIndexDirty_) return;
  farEastIndex_.assign(static_cast<std::size_t>(document()->blockCount()) + 1, 0);
  std::size_t i = 1;
  for (QTextBlock b = document()->begin(); b.isValid(); b = b.next(), ++i) {
    int bytes = b.userState();
    if (bytes < 0) {  // never counted (the document was filled before Far-East mode)
      bytes = 0;
      for (const QChar c : b.text()) bytes += codec_.byteLength(c);
      b.setUserState(bytes);
    }
    farEastIndex_[i] += bytes + 2;
    if (const std::size_t up = i + (i & (~i + 1)); up < farEastIndex_.size()) farEastIndex_[up] += farEastIndex_[i];
  }
  farEastIndexDirty_ = false;
}

// ---- Keys ----

namespace {

bool isStandardEditingKey(const QKeyEvent& key) {
  for (QKeySequence::StandardKey standard : {QKeySequence::Undo, QKeySequence::Redo, QKeySequence::Cut,
                                             QKeySequence::Copy, QKeySequence::Paste, QKeySequence::SelectAll})
    if (key.matches(standard)) return true;
  return false;
}

}  // namespace

bool ByteTextBox::event(QEvent* e) {
  if (e->type() == QEvent::Polish && fontPending_) applyBoxFont();
  if (e->type() == QEvent::ShortcutOverride) {
    const auto* key = static_cast<QKeyEvent*>(e);
    // A one-line box keeps the standard editing keys for its own text, even in a tool window
    // whose owner's menu has the same shortcuts (Ctrl+A selects the box's text, not the
    // document).
    if (singleLine_ && isStandardEditingKey(*key)) {
      e->accept();
      return true;
    }
    // Menu shortcuts (Ctrl, Alt, function keys) reach their command while the box has focus.
    if ((key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) || isFunctionKey(key->key())) {
      e->ignore();
      return true;
    }
  }
  return QPlainTextEdit::event(e);
}

void ByteTextBox::keyPressEvent(QKeyEvent* e) {
  const Qt::KeyboardModifiers mods = e->modifiers();
  ModifierScope scope(eventModifiers_, mods);
  int virtualKey = virtualKeyOf(*e);
  int mask = shiftMaskOf(*e);
  if (virtualKey != 0 && handler_) {
    handler_->keyDown(*this, virtualKey, mask);
    if (virtualKey == 0) {
      e->accept();
      return;
    }
  }

  std::vector<int> codes;
  bool typed = false;
  if (!(mods & (Qt::ControlModifier | Qt::AltModifier))) {
    switch (e->key()) {
      case Qt::Key_Return: case Qt::Key_Enter: typed = true, codes = {'\r'}; break;
      case Qt::Key_Tab: case Qt::Key_Backtab: typed = true, codes = {'\t'}; break;
      case Qt::Key_Backspace: typed = true, codes = {'\b'}; break;
      case Qt::Key_Escape: typed = true, codes = {0x1B}; break;
      case Qt::Key_Delete: break;  // X gives it the text DEL; Windows types nothing
      default: {
        const QString t = e->text();
        typed = !t.isEmpty() && t[0].unicode() >= 0x20 && t[0].unicode() != 0x7F;
        if (typed)
          for (const QChar c : t)
            if (const int code = codec_.typedCode(c)) codes.push_back(code);
      }
    }
  }
  if (typed) {
    bool consumed = true;  // a character the box cannot hold is dropped
    for (const int code : codes) consumed = deliverCharacter(code) && consumed;
    e->setAccepted(consumed);
    return;
  }
  e->setAccepted(ownKeyAction(virtualKey, mods));
}

void ByteTextBox::keyReleaseEvent(QKeyEvent* e) {
  if (e->isAutoRepeat()) {  // Windows repeats key-downs only
    e->accept();
    return;
  }
  const Qt::KeyboardModifiers mods = e->modifiers();
  ModifierScope scope(eventModifiers_, mods);
  if (const int virtualKey = virtualKeyOf(*e); virtualKey != 0 && handler_)
    handler_->keyUp(*this, virtualKey, shiftMaskOf(*e));
  QPlainTextEdit::keyReleaseEvent(e);
}

void ByteTextBox::inputMethodEvent(QInputMethodEvent* e) {
  if (e->commitString().isEmpty()) {
    QPlainTextEdit::inputMethodEvent(e);
    return;
  }
  QInputMethodEvent preedit(e->preeditString(), e->attributes());
  QPlainTextEdit::inputMethodEvent(&preedit);
  for (const QChar c : e->commitString())
    if (const int code = codec_.typedCode(c)) deliverCharacter(code);
  e->accept();
}

void ByteTextBox::sendKeyMessage(int virtualKey, bool down, bool shift) {
  Qt::KeyboardModifiers mods = eventModifiers_ ? *eventModifiers_ : QGuiApplication::keyboardModifiers();
  mods.setFlag(Qt::ShiftModifier, shift);
  int mask = shiftMaskOf(mods);
  if (!down) {
    if (handler_) handler_->keyUp(*this, virtualKey, mask);
    return;
  }
  if (handler_) {
    handler_->keyDown(*this, virtualKey, mask);
    if (virtualKey == 0) return;
  }
  ownKeyAction(virtualKey, mods);
}

// What the box does with a character code; false leaves the key to the window around it.
bool ByteTextBox::deliverCharacter(int code) {
  if (handler_) handler_->keyPress(*this, code);
  switch (code) {
    case 0: return true;
    case '\r':
      if (singleLine_) return false;
      insertChecked("\r\n", true);
      return true;
    case '\t': insertChecked("\t", true); return true;
    case '\b': deleteOneCharacter(-1); return true;
    case 0x1B: return false;
    default:
      if (code >= 0x20) insertChecked(BoxTextCodec::bytesOfCode(code), true);
      return true;
  }
}

// The box's own action for a key without a character; false when it has none.
bool ByteTextBox::ownKeyAction(int virtualKey, Qt::KeyboardModifiers mods) {
  const bool shift = mods & Qt::ShiftModifier;
  const bool ctrl = mods & Qt::ControlModifier;
  const bool alt = mods & Qt::AltModifier;
  switch (virtualKey) {
    case vk::Left: case vk::Right:
      if (ctrl || alt) return forwardToEditor(virtualKey, mods);
      moveOneCharacter(virtualKey == vk::Right ? 1 : -1, shift);
      return true;
    case vk::Up: case vk::Down: case vk::Home: case vk::End: case vk::Prior: case vk::Next:
      return forwardToEditor(virtualKey, mods);
    case vk::Delete:
      if (alt) return false;
      if (ctrl) return forwardToEditor(virtualKey, mods);
      if (shift) cutSelection(); else deleteOneCharacter(1);
      return true;
    case vk::Insert:
      if (ctrl && !shift && !alt) copy();
      if (shift && !ctrl && !alt) paste();
      return true;
    case vk::Back:
      if (alt && !ctrl) {
        undo();
        return true;
      }
      return ctrl ? forwardToEditor(virtualKey, mods) : false;
    default:
      break;
  }
  // The standard editing keys, when no menu shortcut took them (the single-line boxes).
  if (!ctrl || alt) return false;
  const Qt::Key key = qtKeyOfVirtualKey(virtualKey);
  if (key == Qt::Key_unknown) return false;
  const QKeyEvent probe(QEvent::KeyPress, key, mods);
  if (probe.matches(QKeySequence::Undo)) undo();
  else if (probe.matches(QKeySequence::Redo)) redo();
  else if (probe.matches(QKeySequence::Cut)) cutSelection();
  else if (probe.matches(QKeySequence::Copy)) copy();
  else if (probe.matches(QKeySequence::Paste)) paste();
  else if (probe.matches(QKeySequence::SelectAll)) selectAll();
  else return false;
  return true;
}

// Qt's own caret movement (lines, pages, words), which never changes the text.
bool ByteTextBox::forwardToEditor(int virtualKey, Qt::KeyboardModifiers mods) {
  const Qt::Key key = qtKeyOfVirtualKey(virtualKey);
  if (key == Qt::Key_unknown) return false;
  QKeyEvent replay(QEvent::KeyPress, key, mods);
  QPlainTextEdit::keyPressEvent(&replay);
  return replay.isAccepted();
}

// One widget character, never a whole grapheme cluster: the input engine does the cells.
void ByteTextBox::moveOneCharacter(int delta, bool extend) {
  QTextCursor c = textCursor();
  const int end = document()->characterCount() - 1;
  c.setPosition(std::clamp(c.position() + delta, 0, end),
                extend ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
  setTextCursor(c);
  ensureCursorVisible();
}

void ByteTextBox::deleteOneCharacter(int delta) {
  QTextCursor c = textCursor();
  if (!c.hasSelection()) {
    const int target = c.position() + delta;
    if (target < 0 || target > document()->characterCount() - 1) return;
    c.setPosition(target, QTextCursor::KeepAnchor);
  }
  expectRemoval(c.selectionStart(), c.selectionEnd());
  c.removeSelectedText();
  expectedRemoval_ = {};
  setTextCursor(c);
  ensureCursorVisible();
}

void ByteTextBox::cutSelection() {
  const QTextCursor c = textCursor();
  if (c.hasSelection()) expectRemoval(c.selectionStart(), c.selectionEnd());
  cut();
  expectedRemoval_ = {};
}

// ---- Mouse ----

void ByteTextBox::focusInEvent(QFocusEvent* e) {
  QPlainTextEdit::focusInEvent(e);
  // As in any dialog, a one-line box reached by Tab or a mnemonic has its text selected, so
  // that typing replaces it; a click leaves the caret where it lands.
  const Qt::FocusReason reason = e->reason();
  if (singleLine_ && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason))
    selectAll();
}

void ByteTextBox::mousePressEvent(QMouseEvent* e) {
  QPlainTextEdit::mousePressEvent(e);
  if (handler_) handler_->mousePressed(*this);
}

void ByteTextBox::mouseReleaseEvent(QMouseEvent* e) {
  QPlainTextEdit::mouseReleaseEvent(e);
  if (viewport()->rect().contains(e->position().toPoint())) emit clicked();
}

// ---- Clipboard and drag and drop ----

QMimeData* ByteTextBox::createMimeDataFromSelection() const { return mimeDataOfBytes(selText(), codec_); }

bool ByteTextBox::canInsertFromMimeData(const QMimeData* source) const {
  return source && hasBytes(*source);
}

void ByteTextBox::insertFromMimeData(const QMimeData* source) {
  if (!source) return;
  std::optional<std::string> bytes = bytesOfMimeData(*source, codec_);
  if (!bytes) return;
  if (singleLine_) bytes->resize(std::min(bytes->size(), bytes->find_first_of("\r\n")));  // the first line
  insertChecked(*bytes, false);
}

// ---- Modes and font ----

void ByteTextBox::replaceAllKeepingSelection(const std::function<void()>& change) {
  const std::string bytes = text();
  const int start = selStart();
  const int length = selLength();
  change();
  settingText_ = true;
  setPlainText(codec_.decode(bytes, !singleLine_));
  settingText_ = false;
  lastRevision_ = document()->revision();
  farEastIndexDirty_ = true;
  setSelStart(start);
  setSelLength(length);
}

void ByteTextBox::setSingleLine(bool on) {
  if (on == singleLine_) return;
  replaceAllKeepingSelection([&] { singleLine_ = on; });
  setLineWrapMode(on ? NoWrap : WidgetWidth);
  setVerticalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
  setTabChangesFocus(on);
  updateSingleLineHeight();
}

void ByteTextBox::setFarEastMode(bool on) {
  if (on == farEastMode()) return;
  replaceAllKeepingSelection([&] { codec_.setFarEast(on); });
}

void ByteTextBox::setBoxFont(const ControlFont& font) {
  font_ = font;
  // Until the box is first polished a font only waits: the settings give the face and then the
  // size, and each font applied lays the text out again with a face loaded for it.
  fontPending_ = !testAttribute(Qt::WA_WState_Polished);
  if (!fontPending_) applyBoxFont();
}

void ByteTextBox::applyBoxFont() {
  fontPending_ = false;
  // An empty box not yet painted shows only its caret, as high as the first face's lines: the
  // fallback faces, whose search of the system's faces is a noticeable part of start-up, wait
  // until the box has been painted once or text comes into it.
  fallbackFacesPending_ = !painted_ && holdsNoCharacters();
  const ControlFont& font = font_;
  QFont q;
  QStringList faces = fallbackFacesPending_ ? QStringList() : kFallbackFaces;
  faces.prepend(font.face.empty() ? QGuiApplication::font().family() : QString::fromStdString(font.face));
  q.setFamilies(faces);
  q.setPointSizeF(font.size > 0 ? font.size : kDefaultPointSize);
  q.setBold(font.bold);
  q.setItalic(font.italic);
  q.setUnderline(font.underline);
  setFont(q);
  setTabStopDistance(QFontMetricsF(q).averageCharWidth() * kTabStopChars);
  updateSingleLineHeight();
}

bool ByteTextBox::holdsNoCharacters() const {
  // Each block counts its characters and its separator.
  return document()->characterCount() == document()->blockCount();
}

void ByteTextBox::applyFallbackFacesLater() {
  if (!fallbackFacesPending_) return;
  QTimer::singleShot(0, this, [this] {
    if (fallbackFacesPending_ && !fontPending_) applyBoxFont();
  });
}

bool ByteTextBox::viewportEvent(QEvent* e) {
  const bool handled = QPlainTextEdit::viewportEvent(e);
  if (e->type() == QEvent::Paint && !painted_) {
    painted_ = true;
    applyFallbackFacesLater();
  }
  return handled;
}

void ByteTextBox::updateSingleLineHeight() {
  if (!singleLine_) {
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    return;
  }
  const double height = QFontMetricsF(font()).lineSpacing() + 2 * document()->documentMargin() + 2 * frameWidth();
  setFixedHeight(static_cast<int>(std::ceil(height)));
}

}  // namespace koraven::platform::qt
