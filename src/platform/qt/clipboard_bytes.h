// Byte text on the system clipboard: the exact bytes for ourselves, Unicode for the others.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class QMimeData;

namespace koraven::platform::qt {

class BoxTextCodec;

// The private format that carries the exact bytes between our own windows.
inline constexpr char kBytesMimeType[] = "application/x-koraven-bytes";

// New mime data (the caller owns it) with the exact bytes and their text/plain rendering.
QMimeData* mimeDataOfBytes(std::string_view bytes, const BoxTextCodec& codec);

// The bytes of mime data: our own bytes when present, else its text converted back;
// nothing when it has neither.
std::optional<std::string> bytesOfMimeData(const QMimeData& data, const BoxTextCodec& codec);

// True when bytesOfMimeData would give something.
bool hasBytes(const QMimeData& data);

}  // namespace koraven::platform::qt
