// The Help buttons of the modal dialogs: F1 to the dialog, as if the user had pressed it there.
#pragma once

class QWidget;

namespace koraven::app {

// Sends F1 to the focused control of dialog (to the dialog itself when it has none), so that the
// help opens at the dialog's topic exactly as the key would open it.
void sendHelpKey(QWidget& dialog);

}  // namespace koraven::app
