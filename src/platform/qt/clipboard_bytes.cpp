// Byte text on the system clipboard: the exact bytes for ourselves, Unicode for the others.
#include "platform/qt/clipboard_bytes.h"

#include <QByteArray>
#include <QMimeData>

#include "platform/qt/box_text_codec.h"

namespace koraven::platform::qt {

QMimeData* mimeDataOfBytes(std::string_view bytes, const BoxTextCodec& codec) {
  auto* data = new QMimeData;
  data->setData(kBytesMimeType, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
  data->setText(codec.toUnicode(bytes));
  return data;
}

std::optional<std::string> bytesOfMimeData(const QMimeData& data, const BoxTextCodec& codec) {
  if (data.hasFormat(kBytesMimeType)) return data.data(kBytesMimeType).toStdString();
  if (data.hasText()) return codec.fromUnicode(data.text());
  return std::nullopt;
}

bool hasBytes(const QMimeData& data) { return data.hasFormat(kBytesMimeType) || data.hasText(); }

}  // namespace koraven::platform::qt
