// How a document's file holds its text: the encoding and the line ends found on reading.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/file_length_rule.h"

namespace koraven::document {

// Tis620: the file's bytes are the edit text's bytes (TIS-620, CU-Writer clean-up, or anything
// else read as it stands). Utf8: Thai text in UTF-8, held as TIS-620 while it is edited.
enum class TextEncoding { Tis620, Utf8 };
// CrLf: the line ends are the text's own bytes. Lf: lone LF on disk, CR LF while edited.
enum class LineEnds { CrLf, Lf };

struct FileFormat {
  TextEncoding encoding = TextEncoding::Tis620;
  LineEnds lineEnds = LineEnds::CrLf;
  // UTF-8 only: the file begins with a byte-order mark, left out of the edit text and written
  // back on saving.
  bool byteOrderMark = false;
  bool operator==(const FileFormat&) const = default;
};

// Valid UTF-8 holding at least one Thai character, every character one that TIS-620 has a
// code for (printable ASCII, TAB, CR, LF, Thai), so that it reads as TIS-620 and writes back
// byte for byte.
bool isThaiUtf8(std::string_view bytes);

// The format of a plain-text file (not a CU-Writer document). UTF-8 is recognised only while
// Thai processing is on (no Far-East edit font); after a UTF-8 byte-order mark the Thai
// character may be missing (the mark says UTF-8 already). Lone LF line ends need at least one
// LF and no CR anywhere.
FileFormat recogniseFormat(std::string_view fileBytes, bool thaiProcessing);

// The file's bytes as edit text: UTF-8 decoded to TIS-620, lone LF made CR LF.
std::string toEditText(std::string fileBytes, FileFormat format);

// The edit text (TIS-620 or raw bytes) as the file's bytes in format. For UTF-8, *unmapped
// gets the number of bytes that stand for no character (they would be written as U+FFFD);
// it is 0 otherwise.
std::string toFileBytes(std::string editText, FileFormat format, std::size_t* unmapped);

// How long toFileBytes makes an edit text in format, as the edit box counts it, with limit the
// longest file it lets the user make: a UTF-8 byte counts its UTF-8 length, a CR LF pair one
// byte in a lone-LF file, and the byte-order mark its three bytes.
platform::FileLengthRule fileLengthRule(FileFormat format, std::size_t limit);

// A CU-Writer document: the name ends with ".DOC" in any letter case.
bool isCuWriterName(std::string_view path);

}  // namespace koraven::document
