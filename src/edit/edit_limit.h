// Edits that would make the document's file longer than the editor opens are refused whole.
#pragma once

#include <string_view>

#include "program/feature_context.h"

namespace koraven::edit {

// "この変更を加えるとファイルが大きすぎて" CR LF "Koravenでは扱えなくなります。"
inline constexpr std::string_view TooLongEditMessage =
    "この変更を加えるとファイルが大きすぎて\r\nKoravenでは扱えなくなります。";

// Tells the user that an edit was refused for that.
void sayTooLong(program::FeatureContext& context);

// Whether the edit box may replace the length bytes from start with bytes; otherwise the user
// is told why, and the caller leaves the text as it is.
bool fitsOrSay(program::FeatureContext& context, int start, int length, std::string_view bytes);

}  // namespace koraven::edit
