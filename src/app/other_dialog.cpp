// The small general-purpose dialog and the About box made of it.
#include "app/other_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

#include "app/center_over.h"
#include "app/version.h"
#include "document/document_state.h"

namespace koraven::app {
namespace {

// Text1 is disabled so that it cannot be edited, but it is the dialog's message: the style's
// disabled grey on the dialog's grey is hard to read, so every state draws it as the dialog's
// normal text on the dialog's background.
void showAsPlainText(QPlainTextEdit& text) {
  QPalette palette = text.palette();
  const QColor ink = palette.color(QPalette::Active, QPalette::WindowText);
  const QColor paper = palette.color(QPalette::Active, QPalette::Window);
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    palette.setColor(group, QPalette::Text, ink);
    palette.setColor(group, QPalette::WindowText, ink);
    palette.setColor(group, QPalette::Base, paper);
  }
  text.setPalette(palette);
}

}  // namespace

OtherDialog::OtherDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("OtherDialog");
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(300, 130);
  image1_ = new QLabel(this);
  image1_->setObjectName("Image1");
  image1_->setGeometry(12, 12, 32, 32);
  text1_ = new QPlainTextEdit(this);
  text1_->setObjectName("Text1");
  text1_->setGeometry(12, 12, 276, 40);
  text1_->setFrameShape(QFrame::NoFrame);
  text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  text1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  showAsPlainText(*text1_);
  // Text1 is the dialog's message, never an input: keys go to Text2 and the buttons.
  text1_->setReadOnly(true);
  text1_->setFocusPolicy(Qt::NoFocus);
  text1_->setTextInteractionFlags(Qt::NoTextInteraction);
  text2_ = new QLineEdit(this);
  text2_->setObjectName("Text2");
  text2_->setGeometry(12, 60, 276, 24);
  ok_ = new QPushButton("OK", this);
  ok_->setObjectName("btOk");
  ok_->setGeometry(112, 94, 84, 26);
  ok_->setDefault(true);
  cancel_ = new QPushButton(QString::fromUtf8("キャンセル"), this);
  cancel_->setObjectName("btCancel");
  cancel_->setGeometry(204, 94, 84, 26);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void OtherDialog::fitMessage() {
  // The lines as laid out, with the fonts that draw them (Japanese may come from a taller one).
  QTextDocument& document = *text1_->document();
  double lines = 0;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    lines += document.documentLayout()->blockBoundingRect(block).height();
  const int wanted = static_cast<int>(std::ceil(lines + 2 * document.documentMargin())) + 2 * text1_->frameWidth() + 2;
  const int grow = std::max(0, wanted - text1_->height());
  if (grow == 0) return;
  text1_->resize(text1_->width(), wanted);
  for (QWidget* below : std::initializer_list<QWidget*>{text2_, ok_, cancel_}) below->move(below->x(), below->y() + grow);
  setFixedSize(width(), height() + grow);
}

void showAboutBox(QWidget& owner) {
  // Built afresh each time: closing the box unloads it.
  OtherDialog about(&owner);
  const QString product = QString::fromUtf8(document::ProductName.data());
  about.setWindowTitle(product + QString::fromUtf8("について"));
  about.image1()->setPixmap(owner.windowIcon().pixmap(32, 32));
  about.text1()->move(56, about.text1()->y());
  about.text1()->resize(about.width() - 56 - 12, 60);
  about.text1()->setReadOnly(true);
  about.text1()->setEnabled(false);
  about.text1()->setPlainText(product + "\n\nVersion " + QString::fromUtf8(ProgramVersion.data(), static_cast<qsizetype>(ProgramVersion.size())));
  about.text2()->hide();
  about.cancelButton()->setEnabled(false);
  centerOver(about, owner);
  about.exec();
}

}  // namespace koraven::app
