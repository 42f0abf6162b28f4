// The system clipboard over QClipboard: our exact bytes plus a Unicode text for other programs.
#include "platform/qt/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/qt/box_text_codec.h"
#include "platform/qt/clipboard_bytes.h"

namespace koraven::platform::qt {
namespace {

// Far East mode is on for ShiftJis alone; Latin1 also gets a codec, in the default mode, for the
// exact bytes that go with its text.
BoxTextCodec codecFor(ClipboardText as) {
  BoxTextCodec codec;
  codec.setFarEast(as == ClipboardText::ShiftJis);
  return codec;
}

// Other programs on Linux end lines with LF alone.
QString latin1Text(std::string_view bytes) {
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Only a CR directly before an LF is dropped, so "a\r\nb" becomes "a\nb" while a lone CR
    // stays.
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      text += u'\n';
      ++i;
    } else {
      // Without the unsigned step, a signed char 0xE9 would widen to U+FFE9 instead of U+00E9.
      text += QChar(static_cast<char16_t>(static_cast<unsigned char>(bytes[i])));
    }
  }
  return text;
}

std::string latin1Bytes(QStringView text) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (c == u'\r' || c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
      // Skipping the LF of a pair keeps one line end from becoming two.
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      bytes += "\r\n";
    } else if (c <= 0xFF) {
      bytes += static_cast<char>(c);
    } else {
      // A surrogate pair is one character, so it gives one question mark, not two.
      if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
      bytes += '?';
    }
  }
  return bytes;
}

}  // namespace

std::string QtClipboard::bytes(ClipboardText as) {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (!data) return {};
  // Text without our byte format is converted here, bypassing the codec.
  if (as == ClipboardText::Latin1 && !data->hasFormat(kBytesMimeType))
    return data->hasText() ? latin1Bytes(data->text()) : std::string();
  return bytesOfMimeData(*data, codecFor(as)).value_or(std::string());
}

void QtClipboard::setBytes(std::string_view bytes, ClipboardText as) {
  QMimeData* data = mimeDataOfBytes(bytes, codecFor(as));
  // Must come before the hand-over below, which gives the data away.
  if (as == ClipboardText::Latin1) data->setText(latin1Text(bytes));
  QGuiApplication::clipboard()->setMimeData(data);  // the clipboard owns it now
}

Clipboard& systemClipboard() {
  static QtClipboard clipboard;
  return clipboard;
}

}  // namespace koraven::platform::qt
