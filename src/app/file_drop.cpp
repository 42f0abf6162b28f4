// Files dropped on the editor window from a file manager.
#include "app/file_drop.h"

#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QSysInfo>
#include <QTimer>
#include <QWidget>

#include "document/document_commands.h"

namespace koraven::app {
namespace {

// Catches address drops on watched widgets and, once the drop event is over, passes the addresses
// to the dropped_ callback. droppedItems sorts such a list into local paths and refused addresses,
// and openDropped acts on the result: message first, then the first file here, then the rest
// elsewhere.
bool namesThisComputer(const QString& host) {
  return host.isEmpty() || host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0 ||
         host.compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) == 0;
}

}  // namespace

DroppedItems droppedItems(const QList<QUrl>& urls) {
  DroppedItems items;
  for (const QUrl& url : urls) {
    if (url.isLocalFile() && namesThisComputer(url.host())) {
      // The path as the file system spells it (a host in the address would become "//host/").
      QUrl path = url;
      path.setHost(QString());
      items.files.push_back(QFile::encodeName(path.toLocalFile()).toStdString());
    } else {
      items.refused.push_back(url.toDisplayString().toStdString());
    }
  }
  return items;
}

std::string refusedDropText(const std::vector<std::string>& refused) {
  std::string text = "次の項目はこのコンピューター上のファイルではないため、開けません。\n";
  for (const std::string& item : refused) text += "\n" + item;
  return text;
}

void openDropped(const DroppedItems& items, document::DocumentCommands& documents, platform::MessageBoxes& messages,
                 const std::function<void(const std::vector<std::string>&)>& startEditors) {
  if (!items.refused.empty()) messages.show(refusedDropText(items.refused), platform::mb::Ok | platform::mb::IconExclamation);
  if (items.files.empty()) return;
  // A cancelled save prompt cancels the whole drop.
  if (documents.openDocumentFile(items.files.front()) == program::Outcome::Cancelled) return;
  // With a, b and c dropped, a was opened above and b and c go on in that order; an empty
  // startEditors is allowed.
  if (items.files.size() > 1 && startEditors) startEditors({items.files.begin() + 1, items.files.end()});
}

FileDrop::FileDrop(std::function<void(const QList<QUrl>&)> dropped, QObject* parent)
    : QObject(parent), dropped_(std::move(dropped)) {}

void FileDrop::watch(QWidget& widget) {
  widget.setAcceptDrops(true);
  // The filter sees events sent to this widget itself, not to its children, so a child that
  // accepts drops needs its own watch call.
  widget.installEventFilter(this);
}

bool FileDrop::eventFilter(QObject* watched, QEvent* event) {
  const auto type = event->type();
  if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
    return QObject::eventFilter(watched, event);
  // Drag-enter and drag-move events derive from QDropEvent, so one cast serves all three types.
  auto* drop = static_cast<QDropEvent*>(event);
  if (!drop->mimeData()->hasUrls()) return QObject::eventFilter(watched, event);
  drop->setDropAction(Qt::CopyAction);
  drop->accept();
  if (type == QEvent::Drop) {
    // The addresses are copied now because the mime data may not outlast the event. With this as
    // context, the call is dropped if the FileDrop is destroyed first.
    QTimer::singleShot(0, this, [this, urls = drop->mimeData()->urls()] { dropped_(urls); });
  }
  return true;
}

}  // namespace koraven::app
