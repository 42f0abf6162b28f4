// The file and font dialogs driven as a user drives them: real Qt dialogs, real files, typed names.
#include "platform/qt/qt_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <set>

#include "platform/qt/qt_translations.h"
#include "support/wait_deadline.h"

namespace koraven::platform {
// GoogleTest finds this by argument-dependent lookup, so it must stay in ControlFont's own
// namespace. A failed comparison then reads "Loma 16 bold" instead of raw bytes.
void PrintTo(const ControlFont& f, std::ostream* os) {
  *os << f.face << " " << f.size << (f.bold ? " bold" : "") << (f.italic ? " italic" : "")
      << (f.underline ? " underline" : "");
}
}  // namespace koraven::platform

namespace koraven::platform::qt {
namespace {

using koraven::test::waitDeadlineMs;

// Pairs of description and pattern, numbered from 1 by filterIndex, so 3 is "*.*". The patterns
// are in capitals while most of the test files are not, which is what the case test relies on.
const std::string kOpenFilter =
    "テキストファイル (*.TXT)|*.TXT|CU-Writer ファイル (*.DOC)|*.DOC|すべてのファイル (*.*)|*.*|";

// Runs act on the next modal dialog of type D once it is visible.
template <typename D>
void whenShown(std::function<void(D&)> act) {
  // A dialog call blocks in its own event loop, so the watcher has to be set up before that call
  // and fires from inside the loop. The timer belongs to qApp and outlives this function; act is
  // copied, but whatever it captured by reference must live until the dialog has closed.
  auto* poll = new QTimer(qApp);
  QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
    // The cast gives null when no modal widget is up or when it is of another type, and polling
    // goes on. That lets a message box watcher wait while a file dialog is still on top.
    auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) return;
    // Stopped before act runs, because act may spin the event loop itself and a second tick would
    // run it again on the same dialog. The timer is deleted later since this code runs from its
    // own signal.
    poll->stop();
    poll->deleteLater();
    act(*dialog);
    if (dialog->isVisible()) dialog->reject();  // never hang on a failed step
  });
  poll->start(10);
}

// The names the file list offers for choosing (filtered-out names are hidden or disabled).
std::set<QString> offeredNames(QFileDialog& dialog) {
  // The object name is the one Qt's own dialog gives its list. Where it is not found the result is
  // an empty set, so the comparison in the test fails instead of crashing.
  auto* list = dialog.findChild<QListView*>("listView");
  std::set<QString> names;
  if (!list) return names;
  // The rows are counted under the root index, which is the folder shown; the model's top level
  // would give other entries.
  const QModelIndex root = list->rootIndex();
  for (int row = 0; row < list->model()->rowCount(root); ++row) {
    const QModelIndex index = list->model()->index(row, 0, root);
    if (index.flags() & Qt::ItemIsEnabled) names.insert(index.data().toString());
  }
  return names;
}

// Takes the path of a user typing a name and pressing Return. A failed assertion here leaves only
// this helper; whenShown then rejects the dialog that is still open and the caller sees no result.
void typeNameAndAccept(QFileDialog& dialog, const QString& name) {
  auto* edit = dialog.findChild<QLineEdit*>("fileNameEdit");
  ASSERT_NE(edit, nullptr);
  edit->setFocus();
  // Selecting first makes the typed name replace the proposed one; otherwise README would be typed
  // into or after "memo.txt".
  edit->selectAll();
  QTest::keyClicks(edit, name);
  QTest::keyClick(edit, Qt::Key_Return);
}

// Each test works in a fresh temporary folder with four empty files: two text files that differ in
// the case of the extension, one .doc and one name without a dot. The translations go onto the
// application once for the whole suite.
class QtFileDialogTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { installJapaneseTranslations(*qApp); }
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    for (const char* name : {"memo.txt", "NOTES.TXT", "thai.doc", "README"}) {
      QFile f(dir.filePath(name));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
  }
  std::string path(const char* name) const { return dir.filePath(name).toStdString(); }
  // The defaults propose an existing file, memo.txt, with TXT as the extension to add. Tests that
  // type a name of their own replace fileName with the folder and a trailing slash, so that no
  // name is proposed.
  FileDialogRequest request(int filterIndex = 1) const {
    return {"開く", kOpenFilter, filterIndex, path("memo.txt"), "TXT"};
  }

  // Removes the folder and its files when the fixture is destroyed, so nothing saved or created by
  // one test reaches the next.
  QTemporaryDir dir;
  QtDialogs dialogs;
};

// The file system may tell "txt" from "TXT", so the pattern *.TXT has to offer both memo.txt and
// NOTES.TXT. README shows that *.* does not ask for a dot.
TEST_F(QtFileDialogTest, PatternsMatchWhateverTheCaseOfTheName) {
  const struct {
    int filterIndex;
    std::set<QString> names;
  } cases[] = {
      {1, {"memo.txt", "NOTES.TXT"}},
      {2, {"thai.doc"}},
      {3, {"memo.txt", "NOTES.TXT", "thai.doc", "README"}},  // *.* is every file, dotted or not
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.filterIndex);
    std::set<QString> offered;
    FileDialogRequest r = request(c.filterIndex);
    r.fileName = dir.path().toStdString() + "/";  // a proposed file is listed whatever the filter
    whenShown<QFileDialog>([&](QFileDialog& d) {
      (void)QTest::qWaitFor([&] { return offeredNames(d) == c.names; }, waitDeadlineMs());
      // The list fills in while the event loop runs, hence the wait before this. Its outcome is
      // ignored on purpose: after a timeout the set read here is the one the failed comparison
      // prints.
      offered = offeredNames(d);
    });
    // Nothing is chosen, so the watcher rejects the dialog once the names are recorded and the
    // returned value does not matter.
    dialogs.openFile(r);
    EXPECT_EQ(offered, c.names);
  }
}

TEST_F(QtFileDialogTest, ShowsTheDescriptionsAsWrittenAndReturnsTheChosenFilter) {
  QStringList shown;
  whenShown<QFileDialog>([&](QFileDialog& d) {
    auto* combo = d.findChild<QComboBox*>("fileTypeCombo");
    ASSERT_NE(combo, nullptr);
    for (int i = 0; i < combo->count(); ++i) shown << combo->itemText(i);
    combo->setFocus();
    // The request starts at filter 1 and two steps down reach filter 3, so the index in the result
    // can only come from the user's choice. README appears in the list once that filter is in
    // force.
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Down);
    (void)QTest::qWaitFor([&] { return offeredNames(d).count("README"); }, waitDeadlineMs());
    typeNameAndAccept(d, "README");
  });
  const auto result = dialogs.openFile(request());
  // The strings given to Qt carry the pattern in a second pair of brackets, as in "(*.TXT)
  // (*.TXT)"; the user must see the description with one pair.
  EXPECT_EQ(shown, (QStringList{"テキストファイル (*.TXT)", "CU-Writer ファイル (*.DOC)", "すべてのファイル (*.*)"}));
  ASSERT_TRUE(result);
  EXPECT_EQ(result->filterIndex, 3);
  EXPECT_EQ(result->path, path("README"));  // it exists: no extension added
}

TEST_F(QtFileDialogTest, ProposesTheLastNameInItsFolder) {
  QString folder, name;
  whenShown<QFileDialog>([&](QFileDialog& d) {
    folder = d.directory().absolutePath();
    name = d.findChild<QLineEdit*>("fileNameEdit")->text();
    // Return is pressed without any typing, so the accepted name is exactly the proposal.
    QTest::keyClick(d.findChild<QLineEdit*>("fileNameEdit"), Qt::Key_Return);
  });
  // Filter 2 shows only *.DOC, yet memo.txt must still be proposed and returned, with the filter
  // index unchanged.
  const auto result = dialogs.openFile(request(2));
  EXPECT_EQ(folder, dir.path());
  EXPECT_EQ(name, "memo.txt");
  ASSERT_TRUE(result);
  EXPECT_EQ(result->path, path("memo.txt"));
  EXPECT_EQ(result->filterIndex, 2);
}

TEST_F(QtFileDialogTest, ATypedNameIsTakenAsTypedWithTheDefaultExtensionOnlyWhereItHasNone) {
  const struct {
    bool save;
    const char* typed;
    const char* expected;
  } cases[] = {
      {true, "report", "report.TXT"},
      {true, "data.csv", "data.csv"},
      {false, "new", "new.TXT"},     // open accepts a new name; the document creates it
      {false, "README", "README"},  // an existing name is taken as it is
      // A typed name is the name, quotes and all: Qt would read quotes as separating several names.
      {false, "d/q\"uote's.txt", "d/q\"uote's.txt"},
      {true, "new \"q\" 's.txt", "new \"q\" 's.txt"},
      {true, "say \"hi\"", "say \"hi\".TXT"},
      {false, "\"zz\".txt", "\"zz\".txt"},
  };
  // One typed name goes through the subfolder "d", which has to exist for the dialog to accept a
  // path into it.
  ASSERT_TRUE(QDir(dir.path()).mkdir("d"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    whenShown<QFileDialog>([&](QFileDialog& d) { typeNameAndAccept(d, QString::fromUtf8(c.typed)); });
    FileDialogRequest r = request();
    // The trailing slash means a folder without a file name, so the name box holds only what the
    // case types.
    r.fileName = dir.path().toStdString() + "/";
    const auto result = c.save ? dialogs.saveFile(r) : dialogs.openFile(r);
    ASSERT_TRUE(result);
    // Only a name without a dot that does not exist yet gains the extension: "report" becomes
    // "report.TXT", while "data.csv" and the existing README come back unchanged.
    EXPECT_EQ(result->path, path(c.expected));
  }
}

// The name has quotes in it, so the check for an existing file must use the whole name as typed.
// Both answers are tried: No gives no result, Yes gives the full path.
TEST_F(QtFileDialogTest, SavingOverAQuotedNameAsksFirst) {
  const QString name = QString::fromUtf8("old \"one\".txt");
  QFile existing(dir.filePath(name));
  ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
  for (const bool replace : {false, true}) {
    SCOPED_TRACE(replace);
    QString question;
    whenShown<QFileDialog>([&](QFileDialog& d) {
      // This second watcher must be running before Return is pressed, because the question can
      // come up, and block, inside that key press.
      whenShown<QMessageBox>([&](QMessageBox& box) {
        question = box.text();
        // The button is found by its standard role, since its label is translated.
        QTest::mouseClick(box.button(replace ? QMessageBox::Yes : QMessageBox::No), Qt::LeftButton);
      });
      typeNameAndAccept(d, name);
      (void)QTest::qWaitFor([&] { return !question.isEmpty(); }, waitDeadlineMs());
    });
    FileDialogRequest r = request();
    r.fileName = dir.path().toStdString() + "/";
    const auto result = dialogs.saveFile(r);
    EXPECT_TRUE(question.contains(name)) << question.toStdString();
    EXPECT_EQ(result.has_value(), replace);  // No leaves the dialog open; the test's watcher closes it
    if (result) {
      EXPECT_EQ(result->path, dir.filePath(name).toStdString());
    }
  }
}

TEST_F(QtFileDialogTest, CancelGivesNothing) {
  whenShown<QFileDialog>([](QFileDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); });
  EXPECT_FALSE(dialogs.saveFile(request()));
}

class QtFontDialogTest : public ::testing::Test {
 protected:
  // The style names in the dialog's lists are the fonts' own; Qt's translated style texts must not
  // confuse the preselection.
  static void SetUpTestSuite() { installJapaneseTranslations(*qApp); }

  // Shows the font dialog for request; the user types `size` into the size box when given,
  // then presses OK.
  std::optional<ControlFont> choose(const FontDialogRequest& request, const QString& size = {}) {
    // Besides the chosen font, the watcher leaves what the dialog showed in effectsVisible and
    // initial, for the test to check after the call. If no button reads "OK", whenShown rejects
    // the dialog and the result is empty.
    whenShown<QFontDialog>([&](QFontDialog& d) {
      // Reset on each call, because a test runs many cases on one fixture and a true from an
      // earlier case would stick.
      effectsVisible = false;
      for (auto* box : d.findChildren<QCheckBox*>()) effectsVisible |= box->isVisible();
      // Read before any typing, so it holds the preselected font and not the user's change.
      initial = d.currentFont();
      if (!size.isEmpty()) {
        for (auto* edit : d.findChildren<QLineEdit*>()) {
          // The size box is recognised by its content: it is the line edit showing the requested
          // size, such as "16". The other line edits are passed over.
          if (edit->text() != QString::number(request.font.size)) continue;
          edit->selectAll();
          QTest::keyClicks(edit, size);
        }
      }
      for (auto* button : d.findChildren<QPushButton*>())
        if (button->text() == "OK") QTest::mouseClick(button, Qt::LeftButton);
    });
    return dialogs.chooseFont(request);
  }
  QtDialogs dialogs;
  bool effectsVisible = false;
  QFont initial;
};

// The flags decide whether the limits count. With 0x1003 a typed 100 stays 100 although the
// request says 8 to 72; with 0x3003 it becomes 72, and a typed 4 becomes 8. The style cases check
// that bold and italic neither bring in nor lose each other.
TEST_F(QtFontDialogTest, OkKeepsTheFontsStylesAndHonoursTheSizeLimits) {
  const struct {
    const char* name;
    FontDialogRequest request;
    QString typedSize;
    ControlFont expected;
  } cases[] = {
      {"bold stays upright", {{"Loma", 16, true, false, false}, 0x1003}, {}, {"Loma", 16, true, false, false}},
      {"italic stays light", {{"Loma", 16, false, true, false}, 0x1003}, {}, {"Loma", 16, false, true, false}},
      {"bold italic", {{"Loma", 16, true, true, false}, 0x1003}, {}, {"Loma", 16, true, true, false}},
      {"regular", {{"Loma", 16, false, false, false}, 0x1003}, {}, {"Loma", 16, false, false, false}},
      {"typed size unlimited", {{"Loma", 16, true, false, false}, 0x1003, 8, 72}, "100", {"Loma", 100, true, false, false}},
      {"typed size capped", {{"Loma", 16, true, false, false}, 0x3003, 8, 72}, "100", {"Loma", 72, true, false, false}},
      {"typed size raised", {{"Loma", 16, false, false, false}, 0x3003, 8, 72}, "4", {"Loma", 8, false, false, false}},
      {"true size over the cap", {{"Loma", 96, false, false, false}, 0x3003, 0, 72}, {}, {"Loma", 72, false, false, false}},
      // Without the effects section the caller's underline comes back untouched.
      {"underline kept", {{"Loma", 16, false, false, true}, 0x3003, 0, 72}, {}, {"Loma", 16, false, false, true}},
      {"effects shown", {{"Loma", 16, false, false, true}, cf::Both | cf::Effects}, {}, {"Loma", 16, false, false, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // choose has to come first, since it fills the two members checked below.
    EXPECT_EQ(choose(c.request, c.typedSize), c.expected);
    EXPECT_EQ(effectsVisible, (c.request.flags & cf::Effects) != 0);
    EXPECT_EQ(initial.family(), "Loma");
    // The dialog opens at the size asked for even when it is over the limit: the case with 96 is
    // preselected as 96 and only the result is cut to 72.
    EXPECT_EQ(initial.pointSizeF(), c.request.font.size);
  }
}

TEST_F(QtFontDialogTest, SampleShowsThaiWithRoomForTheFont) {
  // Run once without and once with the effects section, because the room left for the sample
  // depends on what else the dialog shows.
  for (int flags : {0x3003, cf::Both | cf::Effects}) {
    SCOPED_TRACE(flags);
    QString text;
    int height = 0, lineHeight = 0, heightEnlarged = 0;
    whenShown<QFontDialog>([&](QFontDialog& d) {
      auto* sample = d.findChild<QLineEdit*>("qt_fontDialog_sampleEdit");
      ASSERT_NE(sample, nullptr);
      text = sample->text();
      height = sample->height();
      lineHeight = QFontMetrics(d.currentFont()).height();
      d.resize(d.width(), d.height() + 200);
      // Lets the layout react to the 200 extra pixels; without it the second height could be the
      // old one.
      QApplication::processEvents();
      heightEnlarged = sample->height();
      QTest::keyClick(&d, Qt::Key_Escape);
    });
    dialogs.chooseFont({{"Loma", 24, false, false, false}, flags, 0, 72});
    EXPECT_TRUE(text.contains(QString::fromUtf8("ภาษาไทย"))) << text.toStdString();
    EXPECT_GE(height, lineHeight) << "one line of the chosen font fits";
    EXPECT_GT(heightEnlarged, height) << "an enlarged dialog gives the sample more room";
  }
}

// The first start's face may not be installed: the dialog shows the face the text is drawn in,
// and OK without another choice keeps the name, so the edit font does not change.
TEST_F(QtFontDialogTest, OkOnAFaceThatIsNotInstalledKeepsIt) {
  // The test means nothing if a font of this name is installed, so that is checked first.
  ASSERT_FALSE(QFontDatabase::hasFamily("Koraven Missing Face"));
  const FontDialogRequest request{{"Koraven Missing Face", 12, false, false, false}, 0x3003, 0, 72};
  const std::optional<ControlFont> kept = choose(request);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->face, "Koraven Missing Face");
  // The dialog preselects the substitute that Qt resolves for the missing name, while the result
  // above keeps the name itself.
  EXPECT_EQ(initial.family(), QFontInfo(QFont("Koraven Missing Face")).family());

  // Another face chosen is that face.
  whenShown<QFontDialog>([](QFontDialog& d) {
    d.setCurrentFont(QFont("Loma", 12));
    for (auto* button : d.findChildren<QPushButton*>())
      if (button->text() == "OK") QTest::mouseClick(button, Qt::LeftButton);
  });
  // The same request as before: the missing name is kept only as long as the user leaves the
  // preselected face alone.
  const std::optional<ControlFont> chosen = dialogs.chooseFont(request);
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->face, "Loma");
}

TEST_F(QtFontDialogTest, CancelGivesNothing) {
  whenShown<QFontDialog>([](QFontDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); });
  EXPECT_FALSE(dialogs.chooseFont({{"Loma", 36, true, false, false}, 0x3003, 0, 72}));
}

}  // namespace
}  // namespace koraven::platform::qt
