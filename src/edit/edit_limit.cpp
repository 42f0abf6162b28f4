// Edits that would make the document's file longer than the editor opens are refused whole.
#include "edit/edit_limit.h"

namespace koraven::edit {

void sayTooLong(program::FeatureContext& context) {
  context.platform.messages.show(TooLongEditMessage, platform::mb::Ok | platform::mb::IconExclamation);
}

bool fitsOrSay(program::FeatureContext& context, int start, int length, std::string_view bytes) {
  if (context.editArea.fitsInFile(start, length, bytes)) return true;
  sayTooLong(context);
  return false;
}

}  // namespace koraven::edit
