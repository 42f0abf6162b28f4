// Files dropped on the editor window from a file manager: the first opens here, through the
// save prompt and the Open command's reader, each further one in an editor of its own, as files
// named on the command line do; what is not a file on this computer is refused with a message.
#pragma once

#include <QList>
#include <QObject>
#include <QUrl>
#include <functional>
#include <string>
#include <vector>

#include "platform/message_boxes.h"

class QWidget;

namespace koraven::document {
class DocumentCommands;
}

namespace koraven::app {

struct DroppedItems {
  std::vector<std::string> files;    // paths on this computer, in the order dropped
  std::vector<std::string> refused;  // everything else, as its address
};

// Sorts a drop's addresses: a file address without a host, or naming this computer, is a file.
DroppedItems droppedItems(const QList<QUrl>& urls);

// The message for addresses that are not files on this computer.
std::string refusedDropText(const std::vector<std::string>& refused);

// Tells of the refused items, opens the first file here and, unless its save prompt was
// cancelled, hands the others to startEditors.
void openDropped(const DroppedItems& items, document::DocumentCommands& documents, platform::MessageBoxes& messages,
                 const std::function<void(const std::vector<std::string>&)>& startEditors);

// Takes drops of addresses (text/uri-list) on the widgets it watches before they see them; a
// drop of text stays the edit box's. The drop is accepted as a copy, so a file manager that
// offered to move the file keeps it, and dropped runs once the drop is finished: the file
// manager does not wait on the save prompt.
class FileDrop : public QObject {
 public:
  explicit FileDrop(std::function<void(const QList<QUrl>&)> dropped, QObject* parent = nullptr);
  void watch(QWidget& widget);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void(const QList<QUrl>&)> dropped_;
};

}  // namespace koraven::app
