// The file dialogs of the document commands: filters, titles, and the name and filter each
// use leaves for the next.
#pragma once

#include <string>
#include <string_view>

#include "platform/dialogs.h"

namespace koraven::document {

inline constexpr std::string_view OpenFilter =
    "テキストファイル (*.TXT)|*.TXT|CU-Writer ファイル (*.DOC)|*.DOC|すべてのファイル (*.*)|*.*|";
// The first two entries as the original list has them; the two text types after them, so
// their indexes stay.
inline constexpr std::string_view SaveAsFilter =
    "ﾃｷｽﾄ ﾌｧｲﾙ (*.TXT)|*.TXT|すべてのﾌｧｲﾙ (*.*)|*.*|"
    "TIS-620 ﾃｷｽﾄ ﾌｧｲﾙ, CR LF 改行 (*.TXT)|*.TXT|UTF-8 ﾃｷｽﾄ ﾌｧｲﾙ, LF 改行 (*.TXT)|*.TXT|";
inline constexpr std::string_view OpenTitle = "ファイルを開く";
inline constexpr std::string_view SaveAsTitle = "名前を付けて保存";
inline constexpr std::string_view DefaultExtension = "TXT";

// What a Save As choice writes: the document's own format, or one of the two text types.
enum class SaveType { DocumentFormat, Tis620CrLf, Utf8Lf };

// One dialog control serves Open and Save As: it starts with no name and the first filter and
// then proposes the name last chosen in either and the filter last chosen.
class FileDialogMemory {
 public:
  platform::FileDialogRequest openRequest() const;
  platform::FileDialogRequest saveAsRequest() const;

  void openAccepted(const platform::FileDialogResult& result);
  // Returns what the chosen filter asks the file to be written as.
  SaveType saveAsAccepted(const platform::FileDialogResult& result);

 private:
  std::string fileName_;
  // A shared entry of the two lists (1 or 2, or Open's 3); a text type chosen in Save As is
  // chosen afresh each time and never proposed, so no later save converts unasked.
  int filterIndex_ = 1;
};

}  // namespace koraven::document
