// A tool window's own access keys (Alt and an underlined letter) before its owner's menus.
#pragma once

class QWidget;

namespace koraven::app {

// The toolkit lets the owner window's shortcuts work while a tool window is active, and takes
// an access key both have for the owner's (Alt+F opened the editor's File menu from the find
// window). From now on the access keys of window's own visible, enabled buttons and labels come
// first and do what the toolkit does with them: a button is clicked, a label's buddy gets the
// focus. Keys the window does not carry still reach the owner.
void putOwnAccessKeysFirst(QWidget& window);

}  // namespace koraven::app
