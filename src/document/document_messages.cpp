// The texts the document commands show.
#include "document/document_messages.h"

#include "document/document_state.h"

namespace koraven::document {
namespace {

using Kind = platform::FileStatus::Kind;

// Builds the message texts from a name, a status or byte counts; showing them is the caller's
// work. The two changed-on-disk texts share one sentence and differ in the closing question. A
// failed write gets its wording from failedStep by status kind.
std::string_view failedStep(Kind kind) {
  switch (kind) {
    case Kind::NotRegular: return "通常のファイルではありません";
    case Kind::CreateFailed: return "ファイルを作成できません";
    case Kind::NotWritable: return "このファイルへの書き込みは許可されていません";
    case Kind::WriteFailed: return "書き込みに失敗しました";
    case Kind::FlushFailed: return "ディスクへの書き出しに失敗しました";
    case Kind::RenameFailed: return "元のファイルを置き換えられません";
    // Kinds with no wording of their own, such as TooLarge, get the general sentence.
    default: return "保存に失敗しました";
  }
}

}  // namespace

std::string saveChangesText(std::string_view fileName) {
  return "ファイル " + std::string(fileName) + " の内容は変更されています。\n\n保存しますか?";
}

namespace {
std::string changedOnDiskText(std::string_view fileName, std::string_view question) {
  return "ファイル " + std::string(fileName) + " は、ほかのプログラムによって変更されています。\n\n" +
         std::string(question);
}
}  // namespace

std::string changedOnDiskSaveText(std::string_view fileName) { return changedOnDiskText(fileName, "上書きしますか?"); }

std::string changedOnDiskReloadText(std::string_view fileName) {
  return changedOnDiskText(fileName, "読み込み直しますか?");
}

std::string tooLargeText(std::string_view fileName) {
  return "ファイル " + std::string(fileName) + " は大きすぎて\r\n" + std::string(ProductName) + "では扱えません。";
}

std::string writeFailedText(const platform::FileStatus& status) {
  std::string text = "ファイル " + status.path() + " を保存できませんでした。\n\n" + std::string(failedStep(status.kind()));
  // The full stop is added last, so it follows the brackets, or the step itself when there is no
  // reason.
  if (!status.reason().empty()) text += " (" + status.reason() + ")";
  return text + "。";
}

std::string tooLongToSaveText(std::string_view path, std::size_t fileBytes, std::size_t limit) {
  // fileBytes is the length after conversion: 11000 Thai letters, one byte each in the edit text,
  // make 33000 bytes in UTF-8.
  return "ファイル " + std::string(path) + " を保存できませんでした。\n\n" + std::to_string(fileBytes) +
         " バイトになり、" + std::string(ProductName) + "で開ける " + std::to_string(limit) + " バイトを超えます。";
}

std::string notUtf8Text(std::string_view path, std::size_t unmapped) {
  // TIS-620 is a way out because toFileBytes counts unmapped characters only for UTF-8.
  return "ファイル " + std::string(path) + " を UTF-8 で保存できません。\n\nUTF-8 に変換できない文字が " +
         std::to_string(unmapped) +
         " 個あります。\n「名前を付けて保存」でファイルの種類に TIS-620 を選ぶと保存できます。";
}

}  // namespace koraven::document
