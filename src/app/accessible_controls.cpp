// The tool-bar buttons and the on-screen keyboard's keys for assistive technology.
#include "app/accessible_controls.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <vector>

#include "app/keyboard_picture.h"
#include "app/picture_button.h"
#include "app/utf8_text.h"

namespace koraven::app {
namespace {

// The press runs once the request has been answered: a command that opens a modal dialog would
// otherwise hold the answer until the dialog closes.
template <class Action>
void afterAnswering(QObject* context, Action action) {
  // A zero timer fires from the event loop, so the action starts only after the caller has
  // returned. When context is destroyed first, the action is dropped.
  QTimer::singleShot(0, context, action);
}

class PictureButtonAccessible : public QAccessibleWidget {
 public:
  explicit PictureButtonAccessible(PictureButton* button) : QAccessibleWidget(button, QAccessible::Button) {}

  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& name) override {
    auto* button = static_cast<PictureButton*>(widget());
    // The lambda can hold the bare pointer because the button is also the timer's context: once
    // the button is gone, the lambda no longer runs.
    if (name == pressAction() && button->isEnabled()) afterAnswering(button, [button] { button->click(); });
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

const QString PressWithShiftAction = QStringLiteral("PressWithShift");

// One key of the keyboard's picture; it has no widget of its own.
class KeyAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  KeyAccessible(KeyboardPicture* picture, input::KeyboardKey key) : picture_(picture), key_(key) {}

  // The QPointer turns null when the picture is destroyed, while this object lives on until its id
  // is deleted; hence the null checks in the other methods.
  bool isValid() const override { return picture_ != nullptr; }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return picture_ ? picture_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(picture_.data()); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text t) const override {
    if (!picture_) return {};
    if (t == QAccessible::Name) return fromUtf8(input::keyName(picture_->keyboardType(), key_));
    if (t == QAccessible::Description) return fromUtf8(input::keyShiftedName(picture_->keyboardType(), key_));
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}
  // Screen coordinates, which childAt of the picture relies on. The face is taken as relative to
  // the window: with the window's origin at (100, 200), a face at (10, 20) is reported at (110,
  // 220), its size unchanged.
  QRect rect() const override {
    if (!picture_) return {};
    const QWidget* window = picture_->window();
    const QRect face = picture_->shownFace(key_);
    return QRect(window->mapToGlobal(face.topLeft()), face.size());
  }
  QAccessible::Role role() const override { return QAccessible::Button; }
  // A key whose picture is gone reports itself both invisible and disabled.
  QAccessible::State state() const override {
    QAccessible::State state;
    if (!picture_ || !picture_->window()->isVisible()) state.invisible = true;
    if (!picture_ || !picture_->isEnabled()) state.disabled = true;
    return state;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    // The cast matters: with two base classes the action part has its own address, and a void
    // pointer to the whole object would be misread.
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }

  QStringList actionNames() const override {
    QStringList names{pressAction()};
    // The Shift press is offered only for a key with a shifted name; doAction checks against this
    // same list, so it refuses the action for other keys.
    if (picture_ && !input::keyShiftedName(picture_->keyboardType(), key_).empty()) names << PressWithShiftAction;
    return names;
  }
  QString localizedActionDescription(const QString& name) const override {
    return name == PressWithShiftAction ? QStringLiteral("Presses the key with Shift held")
                                        : QAccessibleActionInterface::localizedActionDescription(name);
  }
  void doAction(const QString& name) override {
    if (!picture_ || !picture_->isEnabled() || !actionNames().contains(name)) return;
    const bool withShift = name == PressWithShiftAction;
    // Captures copies instead of this, since a change of keys can delete this object before the
    // timer fires.
    afterAnswering(picture_, [picture = picture_, key = key_, withShift] {
      if (picture) picture->pressKey(key, withShift);
    });
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  QPointer<KeyboardPicture> picture_;
  input::KeyboardKey key_;
};

// The picture with its keys as children, made again whenever the keys change.
class KeyboardPictureAccessible : public QAccessibleWidget {
 public:
  explicit KeyboardPictureAccessible(KeyboardPicture* picture) : QAccessibleWidget(picture, QAccessible::Grouping) {}
  // The registered keys belong to QAccessible, not to this object, so they have to be deleted by
  // id here.
  ~KeyboardPictureAccessible() override { forgetKeys(); }

  int childCount() const override { return static_cast<int>(keys().size()); }
  QAccessibleInterface* child(int index) const override {
    const auto& ids = keys();
    return index >= 0 && index < static_cast<int>(ids.size()) ? QAccessible::accessibleInterface(ids[index]) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const auto& ids = keys();
    // Compares by identity, so an interface that is not among the present keys gives -1.
    for (std::size_t i = 0; i < ids.size(); ++i)
      if (QAccessible::accessibleInterface(ids[i]) == child) return static_cast<int>(i);
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    for (QAccessible::Id id : keys()) {
      QAccessibleInterface* key = QAccessible::accessibleInterface(id);
      if (key->rect().contains(x, y)) return key;
    }
    return nullptr;
  }

 private:
  KeyboardPicture* picture() const { return static_cast<KeyboardPicture*>(widget()); }

  // Every child query comes through here, and the first one after a version change deletes all the
  // old keys and registers new ones. Interface pointers handed out earlier are then dangling.
  const std::vector<QAccessible::Id>& keys() const {
    if (version_ != picture()->keysVersion()) {
      forgetKeys();
      // Registration passes ownership of the new object to QAccessible; only its id is kept.
      for (const input::KeyboardKey& key : picture()->keys())
        ids_.push_back(QAccessible::registerAccessibleInterface(new KeyAccessible(picture(), key)));
      version_ = picture()->keysVersion();
    }
    return ids_;
  }
  void forgetKeys() const {
    for (QAccessible::Id id : ids_) QAccessible::deleteAccessibleInterface(id);
    ids_.clear();
  }

  // Mutable because the const child queries fill this cache; ids_ belongs to the keys of version_,
  // and both change together in keys().
  mutable std::vector<QAccessible::Id> ids_;
  mutable int version_ = -1;
};

// Null for other objects lets Qt go on to its other factories.
QAccessibleInterface* accessibleControl(const QString&, QObject* object) {
  if (auto* button = qobject_cast<PictureButton*>(object)) return new PictureButtonAccessible(button);
  if (auto* picture = qobject_cast<KeyboardPicture*>(object)) return new KeyboardPictureAccessible(picture);
  return nullptr;
}

}  // namespace

// Needed before a control is first queried: Qt caches one interface per object, so an earlier
// query would leave the standard one in place.
void installAccessibleControls() { QAccessible::installFactory(accessibleControl); }

}  // namespace koraven::app
