// What assistive technology is offered: the tool-bar buttons and the on-screen keyboard's keys as
// named push buttons whose press action does what a click does, every dialog control named by
// its label.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "app/environment_dialog.h"
#include "app/page_layout_dialog.h"
#include "app/picture_button.h"
#include "app/print_dialog.h"
#include "app/search_dialog.h"
#include "app/utf8_text.h"
#include "input/input_commands.h"
#include "input/keyboard_keys.h"
#include "keyboard_editor.h"
#include "modal_dialog.h"
#include "program/command_table.h"

namespace koraven::app::test {
namespace {

using koraven::test::waitDeadlineMs;
using program::Command;

// The interface stays owned by Qt's accessibility cache, so the tests never delete it. A null
// object or one without an interface gives null, which the callers either assert on or pass to the
// null-tolerant helpers below.
QAccessibleInterface* accessible(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

// A null interface reads as an empty name, so a failed lookup shows up as a mismatch in an
// expectation and not as a crash.
QString nameOf(QAccessibleInterface* iface) { return iface ? iface->text(QAccessible::Name) : QString(); }

// What a screen reader says the control is: its name, or for a list box the label it is
// labelled by (its name is the item chosen, as on every Linux desktop).
QString labelOf(QWidget* control) {
  QAccessibleInterface* iface = accessible(control);
  if (!qobject_cast<QComboBox*>(control)) return nameOf(iface);
  // Each relation is a pair of the related interface and the kind of relation. Only the first
  // label counts, and a list box without one yields an empty name, which expectNamedControls
  // reports.
  const auto labels = iface->relations(QAccessible::Label);
  return labels.isEmpty() ? QString() : nameOf(labels.first().first);
}

// An interface that is null or offers no actions gives an empty list, so comparing the result with
// the press action fails cleanly.
QStringList actionsOf(QAccessibleInterface* iface) {
  return iface && iface->actionInterface() ? iface->actionInterface()->actionNames() : QStringList();
}

TEST(Accessibility, ToolBarButtonsArePushButtonsNamedByTheirMenuItems) {
  StartedEditor editor;
  for (const program::ToolButtonSpec& spec : program::toolButtonTable()) {
    SCOPED_TRACE(std::string(spec.name));
    QAccessibleInterface* button = accessible(editor.window().button(spec.id));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->role(), QAccessible::Button);
    // The expected name comes from the caption of the command the button takes its tooltip from,
    // so a changed menu caption must reach the button's name as well.
    EXPECT_EQ(nameOf(button), fromUtf8(program::plainCaption(program::commandSpec(spec.tooltipOf).caption)));
    // The whole list is compared, so a second action on a tool-bar button would fail here.
    EXPECT_EQ(actionsOf(button), QStringList{QAccessibleActionInterface::pressAction()});
  }
}

// The document's text and the on-screen keyboard's window are named, not only their parts.
TEST(Accessibility, TheEditAreaAndTheKeyboardWindowHaveNames) {
  KeyboardEditor editor;
  QAccessibleInterface* text = accessible(&editor.edit());
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->role(), QAccessible::EditableText);
  EXPECT_EQ(nameOf(text), fromUtf8("本文"));
  editor.window().action(Command::OptionKeyboard)->trigger();
  // The window pointer is tested before its visibility because the wait may begin while there is
  // no keyboard window yet.
  ASSERT_TRUE(QTest::qWaitFor([&] { return editor.keyboard() && editor.keyboard()->isVisible(); }, waitDeadlineMs()));
  EXPECT_EQ(nameOf(accessible(editor.keyboard())), fromUtf8("キーボード"));
}

// The press is answered at once and then runs the button's command, its picture going down and
// up as under the mouse; a disabled button does nothing.
TEST(Accessibility, PressingAToolBarButtonRunsItsCommand) {
  KeyboardEditor editor;
  PictureButton* kbdButton = editor.window().button(program::ToolButton::KbdButton);
  accessible(kbdButton)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  // This must come before anything that runs the event loop: it shows that doAction only scheduled
  // the press. The wait below then lets the scheduled press run.
  EXPECT_FALSE(editor.window().action(Command::OptionKeyboard)->isChecked()) << "ran before the press was answered";
  ASSERT_TRUE(QTest::qWaitFor([&] { return editor.window().action(Command::OptionKeyboard)->isChecked(); },
                              waitDeadlineMs()));
  ASSERT_NE(editor.keyboard(), nullptr);
  EXPECT_TRUE(editor.keyboard()->isVisible());
  // With its command's action checked the button rests at element 2, while the New button below,
  // whose command leaves nothing switched on, returns to 1.
  EXPECT_EQ(kbdButton->shownElement(), 2);

  PictureButton* newButton = editor.window().button(program::ToolButton::NewButton);
  editor.edit().setText("x\r\n");
  // The answer has to be in place before the press, because the prompt comes up during the wait
  // below. With No the typed x is dropped and the text ends as a lone line end.
  editor.messages.answers = {platform::mb::IdNo};
  accessible(newButton)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  ASSERT_TRUE(QTest::qWaitFor([&] { return editor.edit().text() == "\r\n"; }, waitDeadlineMs()));
  EXPECT_EQ(editor.messages.shown.size(), 1u);  // the save prompt, as for a click
  EXPECT_EQ(newButton->shownElement(), 1);

  kbdButton->setEnabled(false);
  QAccessibleInterface* disabled = accessible(kbdButton);
  EXPECT_TRUE(disabled->state().disabled);
  disabled->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  // One turn of the event loop gives a scheduled press its chance to run. Without it the next
  // check would pass even if the disabled button had accepted the press. The action is still
  // checked from the first press, so toggling it again would show.
  QTest::qWait(0);
  EXPECT_TRUE(editor.window().action(Command::OptionKeyboard)->isChecked());
}

// Returns the first child with exactly this name, or null. The children are asked anew on each
// call, so it also works after the keyboard type has changed.
QAccessibleInterface* keyNamed(QAccessibleInterface* picture, const QString& name) {
  for (int i = 0; i < picture->childCount(); ++i)
    if (nameOf(picture->child(i)) == name) return picture->child(i);
  return nullptr;
}

TEST(Accessibility, KeyboardKeysAreNamedButtonsThatTypeAsAClickDoes) {
  KeyboardEditor editor;
  editor.window().runCommand(Command::OptionKeyboard);
  OnScreenKeyboardWindow* kbd = editor.keyboard();
  ASSERT_NE(kbd, nullptr);
  QAccessibleInterface* picture = accessible(kbd->picture());
  ASSERT_NE(picture, nullptr);
  // Every key that types something, one child each.
  int typing = 0;
  // typesSomething counts as 0 or 1 here, so the sum is the number of keys of type 0 that should
  // have a child.
  for (const input::KeyboardKey& key : input::keyboardKeys(0)) typing += input::typesSomething(key);
  ASSERT_EQ(picture->childCount(), typing);
  for (int i = 0; i < picture->childCount(); ++i) {
    QAccessibleInterface* key = picture->child(i);
    SCOPED_TRACE(nameOf(key).toStdString());
    EXPECT_EQ(key->role(), QAccessible::Button);
    EXPECT_FALSE(nameOf(key).isEmpty());
    EXPECT_EQ(key->parent(), picture);
    // Parent, child and index must agree in both directions, since assistive technology walks the
    // tree either way.
    EXPECT_EQ(picture->indexOfChild(key), i);
    // Only membership is checked, because a key may offer a shifted press besides the plain one.
    EXPECT_TRUE(actionsOf(key).contains(QAccessibleActionInterface::pressAction()));
  }

  QAccessibleInterface* d = keyNamed(picture, fromUtf8("ก d"));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->text(QAccessible::Description), fromUtf8("Shift: ฏ D"));
  // Both corners belong to the rectangle: x runs from 17 + 3 * 23 = 86 to 17 + 4 * 23 - 2 = 107
  // and y from 52 to 73, a face of 22 by 22 pixels with one pixel free before the next key at 109.
  // The corners are mapped to the screen because accessible rectangles and childAt use screen
  // coordinates.
  const QRect face(kbd->mapToGlobal(QPoint(17 + 3 * 23, 52)), kbd->mapToGlobal(QPoint(17 + 4 * 23 - 2, 73)));
  EXPECT_EQ(d->rect(), face);
  EXPECT_EQ(picture->childAt(face.center().x(), face.center().y()), d);
  EXPECT_EQ(actionsOf(d), (QStringList{QAccessibleActionInterface::pressAction(), "PressWithShift"}));
  d->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  // Byte A1 is ก in the Thai code page and AF is ฏ, the characters given in the key's name and its
  // description. The text accumulates, so each later check also proves that a press typed exactly
  // once.
  ASSERT_TRUE(editor.textBecomes("\xA1"));
  d->actionInterface()->doAction("PressWithShift");
  ASSERT_TRUE(editor.textBecomes("\xA1\xAF"));
  QAccessibleInterface* enter = keyNamed(picture, "Enter");
  ASSERT_NE(enter, nullptr);
  // Enter has no shifted action, unlike the d key above.
  EXPECT_EQ(actionsOf(enter), QStringList{QAccessibleActionInterface::pressAction()});
  enter->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  ASSERT_TRUE(editor.textBecomes("\xA1\xAF\r\n"));

  // Another keyboard type: the keys are those of its rows.
  editor.app->settings().keyboardType = 1;
  // Changing the setting alone is not enough here: this call announces it. The keys are then
  // looked up again by name through the same picture, not through the interfaces fetched before
  // the change.
  editor.app->inputCommands().keyboardTypeChanged();
  QAccessibleInterface* at = keyNamed(picture, fromUtf8("บ @"));
  ASSERT_NE(at, nullptr);
  EXPECT_EQ(keyNamed(picture, fromUtf8("ก d")) != nullptr, true);
  at->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  ASSERT_TRUE(editor.textBecomes("\xA1\xAF\r\n\xBA"));
}

// Every control a user reaches in the dialog has a name, and no two controls of one frame share
// one; the named ones here are those whose label is not a widget beside them.
void expectNamedControls(QWidget& dialog, const std::map<QString, QString>& namesByObject) {
  // The parent widget is part of the key, so equal names such as Shift may occur in different
  // frames but not twice in one.
  std::map<std::pair<QObject*, QString>, QString> seen;  // (frame, name) -> control
  for (QWidget* control : dialog.findChildren<QWidget*>()) {
    const bool reached = qobject_cast<QLineEdit*>(control) || qobject_cast<QPlainTextEdit*>(control) ||
                         qobject_cast<QComboBox*>(control) || qobject_cast<QAbstractButton*>(control);
    // Visibility is asked relative to the dialog, so controls hidden within it are skipped whether
    // or not the dialog itself is on screen.
    if (!reached || !control->isVisibleTo(&dialog)) continue;
    SCOPED_TRACE(control->objectName().toStdString());
    const QString name = labelOf(control);
    EXPECT_FALSE(name.isEmpty());
    const auto key = std::pair{static_cast<QObject*>(control->parentWidget()), name};
    // The streamed text is evaluated only when the expectation fails, so reading seen[key] there
    // does not insert an entry on the normal path.
    EXPECT_FALSE(seen.contains(key)) << name.toStdString() << " also names " << seen[key].toStdString();
    seen[key] = control->objectName();
  }
  for (const auto& [object, name] : namesByObject) {
    SCOPED_TRACE(object.toStdString());
    auto* control = dialog.findChild<QWidget*>(object);
    // A missing object ends only this helper; the calling test goes on to close the dialog.
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(labelOf(control), name);
  }
}

TEST(Accessibility, DialogControlsAreNamedByTheirLabels) {
  StartedEditor editor;
  firstStartPageLayout(editor.app->settings());
  inModalDialog<EnvironmentDialog>([&] { editor.app->commands().run(Command::OptionKey); },
                                   [&](EnvironmentDialog& d) {
                                     // The names keep the access letter in parentheses but not the
                                     // ampersand that marks it in a caption.
                                     expectNamedControls(d, {{"KeyCombo", fromUtf8("タイ語/英語の切替(C)")},
                                                             {"PasteCombo", fromUtf8("転送先の貼り付け(P)")},
                                                             {"ckPasteShift0", "Shift"}});
                                     // Escape closes the modal dialog, so that the command which
                                     // opened it can return and the next dialog can be opened.
                                     QTest::keyClick(&d, Qt::Key_Escape);
                                   });
  inModalDialog<PageLayoutDialog>([&] { editor.app->commands().run(Command::FilePageLayout); },
                                  [&](PageLayoutDialog& d) {
                                    // The font button and the underline box carry header or footer
                                    // in their names, which tells the two sets of controls apart
                                    // when heard without the layout.
                                    expectNamedControls(d, {{"MarginLeft", fromUtf8("左(L):")},
                                                            {"LineSpaceBox", fromUtf8("行間(S):")},
                                                            {"FooterText", fromUtf8("フッター(F):")},
                                                            {"FontButton0", fromUtf8("ヘッダーのフォント")},
                                                            {"ckUnderline1", fromUtf8("フッターの下線")}});
                                    QTest::keyClick(&d, Qt::Key_Escape);
                                  });
  inModalDialog<PrintDialog>([&] { editor.app->commands().run(Command::FilePrint); },
                             [&](PrintDialog& d) {
                               expectNamedControls(d, {{"FromPage", fromUtf8("ページから(F)")},
                                                       {"Copies", fromUtf8("部数(C):")}});
                               QTest::keyClick(&d, Qt::Key_Escape);
                             });
  // The search window is not modal, so the command returns with it open and no helper is needed.
  // Replace mode is chosen because the replacement box is hidden in find mode and the visibility
  // filter would skip it.
  editor.app->commands().run(Command::SearchReplace);
  auto* replace = editor.window().findChild<SearchDialog*>("SearchDialog");
  ASSERT_NE(replace, nullptr);
  expectNamedControls(*replace, {{"SearchText", fromUtf8("置換前の文字列(N):")},
                                 {"ReplaceText", fromUtf8("置換後の文字列(W):")}});
}

}  // namespace
}  // namespace koraven::app::test
