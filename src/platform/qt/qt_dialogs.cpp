// File and font dialogs for the common-dialog requests.
#include "platform/qt/qt_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>

#include <algorithm>

#include "platform/qt/qt_file_filter.h"

namespace koraven::platform::qt {

namespace {

QString fromUtf8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// 1-based; with the details hidden Qt reports the filter without its pattern group.
int chosenFilterIndex(const QStringList& filters, const QString& selected) {
  for (qsizetype i = 0; i < filters.size(); ++i) {
    const QString& f = filters[i];
    if (f == selected || f.left(f.lastIndexOf(u'(')).trimmed() == selected) return static_cast<int>(i) + 1;
  }
  return 1;
}

// Qt's dialog reads a typed name with a double quote as a list of quoted names ("a" "b") and
// keeps only what stands inside the quotes, so `new "q" 's.txt` became q.TXT and `d/q"x.txt` became
// `x.txt` in the working folder. Here one typed name is always one name.
class OneNameFileDialog : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;

  // The path when the name was taken as typed; empty when Qt's own reading of it stood.
  const QString& typedPath() const { return typedPath_; }

  void accept() override {
    auto* edit = findChild<QLineEdit*>("fileNameEdit");
    const QString typed = edit ? edit->text() : QString();
    if (!typed.contains(u'"')) {
      QFileDialog::accept();
      return;
    }
    QString path = directory().absoluteFilePath(typed);
    const QFileInfo info(path);
    if (info.isDir()) {  // as Qt does with a folder's name: go there
      setDirectory(path);
      edit->clear();
      return;
    }
    if (acceptMode() == AcceptSave) {
      if (info.suffix().isEmpty() && !defaultSuffix().isEmpty()) path += u'.' + defaultSuffix();
      if (QFileInfo::exists(path) &&
          QMessageBox::warning(this, windowTitle(),
                               QFileDialog::tr("%1 already exists.\nDo you want to replace it?")
                                   .arg(QFileInfo(path).fileName()),
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    }
    typedPath_ = path;
    QDialog::accept();
  }

 private:
  QString typedPath_;
};

std::optional<FileDialogResult> runFileDialog(const FileDialogRequest& request, bool save) {
  OneNameFileDialog dialog(QApplication::activeWindow(), fromUtf8(request.title));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  // The descriptions already name their patterns; Qt's copy of them would show twice.
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::AnyFile);
  // Windows users name files in any case; *.TXT must find memo.txt.
  dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
  // Qt adds the suffix before its overwrite question, so the question names the real file.
  if (save) dialog.setDefaultSuffix(fromUtf8(request.defaultExtension));

  QStringList filters;
  for (const std::string& f : toQtFilters(request.filter)) filters << fromUtf8(f);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    const int index = std::clamp(request.filterIndex, 1, static_cast<int>(filters.size()));
    dialog.selectNameFilter(filters[index - 1]);
  }
  if (!request.fileName.empty()) dialog.selectFile(fromUtf8(request.fileName));

  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  if (dialog.typedPath().isEmpty() && dialog.selectedFiles().isEmpty()) return std::nullopt;
  std::string path = (dialog.typedPath().isEmpty() ? dialog.selectedFiles().front() : dialog.typedPath()).toStdString();
  if (!save && !QFileInfo::exists(QString::fromStdString(path)))
    path = withDefaultExtension(path, request.defaultExtension);
  return FileDialogResult{path, chosenFilterIndex(filters, dialog.selectedNameFilter())};
}

// The font dialog finds the style to preselect by its style text, which Qt translates ("太字")
// while the list holds the font's own names ("Bold"); unmatched, it takes the first style, which
// can turn a bold font bold italic on OK. Naming the font's own style avoids the lookup.
void nameTheStyle(QFont& f) {
  const QString family = f.family();
  for (const QString& style : QFontDatabase::styles(family)) {
    // QFontDatabase::italic() is false for oblique styles; the font it makes is not.
    const QFont candidate = QFontDatabase::font(family, style, 12);
    if (candidate.bold() == f.bold() && candidate.italic() == f.italic()) {
      f.setStyleName(style);
      return;
    }
  }
}

QFont toQFont(const ControlFont& font) {
  QFont f(fromUtf8(font.face));
  if (font.size > 0) f.setPointSizeF(font.size);
  f.setBold(font.bold);
  f.setItalic(font.italic);
  f.setUnderline(font.underline);
  nameTheStyle(f);
  return f;
}

// The underline and strike-out boxes: without the effects section underline stays the caller's.
void hideEffects(QFontDialog& dialog) {
  for (auto* group : dialog.findChildren<QGroupBox*>())
    if (!group->findChildren<QCheckBox*>().isEmpty()) group->hide();
}

// The sample area gets its height from the effects section beside it; without that section it
// shrinks to a sliver, and it never grows with the dialog. Its Latin sample says nothing about
// the Thai faces this editor is for.
void showThaiSample(QFontDialog& dialog, const QFont& font) {
  auto* sample = dialog.findChild<QLineEdit*>("qt_fontDialog_sampleEdit");
  if (!sample) return;
  sample->setText(QString::fromUtf8("ภาษาไทย ที่นี่ AaBbYyZz"));
  constexpr int MinimumHeight = 80, MaximumStartHeight = 200;
  sample->setMinimumHeight(std::clamp(QFontMetrics(font).height() + 16, MinimumHeight, MaximumStartHeight));
  auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
  QWidget* box = sample->parentWidget();
  if (!grid || !box) return;
  const int index = grid->indexOf(box);
  if (index < 0) return;
  int row = 0, column = 0, rows = 0, columns = 0;
  grid->getItemPosition(index, &row, &column, &rows, &columns);
  grid->setRowStretch(row, 1);
}

}  // namespace

std::optional<FileDialogResult> QtDialogs::openFile(const FileDialogRequest& request) {
  return runFileDialog(request, false);
}

std::optional<FileDialogResult> QtDialogs::saveFile(const FileDialogRequest& request) {
  return runFileDialog(request, true);
}

std::optional<ControlFont> QtDialogs::chooseFont(const FontDialogRequest& request) {
  // A face that is not installed (the first start's default may not be) is shown as the face
  // the text is really drawn in; OK on it without choosing another keeps the name as it was,
  // so that opening and closing the dialog changes nothing.
  QFont shown = toQFont(request.font);
  if (!QFontDatabase::hasFamily(shown.family())) shown.setFamily(QFontInfo(shown).family());
  QFontDialog dialog(shown, QApplication::activeWindow());
  dialog.setOption(QFontDialog::DontUseNativeDialog);
  const bool effects = request.flags & cf::Effects;
  if (!effects) hideEffects(dialog);
  showThaiSample(dialog, toQFont(request.font));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QFont chosen = dialog.selectedFont();
  ControlFont result;
  result.face = chosen.family() == shown.family() ? request.font.face : chosen.family().toStdString();
  result.size = chosen.pointSizeF() > 0 ? chosen.pointSizeF() : request.font.size;
  result.bold = chosen.bold();
  result.italic = chosen.italic();
  result.underline = effects ? chosen.underline() : request.font.underline;
  if (request.flags & cf::LimitSize) {
    if (request.maxSize > 0) result.size = std::min(result.size, static_cast<double>(request.maxSize));
    if (request.minSize > 0) result.size = std::max(result.size, static_cast<double>(request.minSize));
  }
  return result;
}

}  // namespace koraven::platform::qt
