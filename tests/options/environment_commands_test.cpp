// The options command on fakes: loading the dialog, the transfer-mode rule, OK, Cancel, and what
// follows OK (the transfer switch, recoding the text, the keyboard type).
#include "options/environment_commands.h"

#include <gtest/gtest.h>

#include "support/feature_rig.h"

namespace koraven::options {
namespace {

// Drives the options command through a scripted window instead of a real dialog. A test hands
// open() a lambda; the factory in the rig copies it into a new FakeEnvironmentWindow and saves the
// events object, and showModal() then runs the lambda in place, so the lambda plays the user.
// Expectations inside the lambda see the state while the dialog is open, those after open() see
// what followed its closing. The settings, the edit text and the progress belong to the rig and
// last from one open() to the next within a test.
const std::string Tis = "\xBB\xD4\xE8";        // ปิ่ in TIS-620
const std::string TrueType = "\xBB\x81\x9B";   // the same in the Thai TrueType set

// shown holds the dialog's state in both directions: setValues() fills it, the script edits it
// directly, and values() hands it back.
class FakeEnvironmentWindow : public EnvironmentWindow {
 public:
  void setListItems(const std::vector<std::string>& t, const std::vector<std::string>& p) override {
    toggleItems = t;
    pasteItems = p;
  }
  EnvironmentValues values() const override { return shown; }
  void setValues(const EnvironmentValues& v) override { shown = v; }
  void setTransferControlsEnabled(const TransferControls& e) override { enabled = e; }
  void showModal() override {
    // Returning from the script is what ends the modal call; closeDialog() only sets a flag. The
    // test for an empty function is needed because calling an empty std::function throws.
    if (user) user(*this);
  }
  void closeDialog() override { closed = true; }

  std::function<void(FakeEnvironmentWindow&)> user;
  std::vector<std::string> toggleItems, pasteItems;
  EnvironmentValues shown;
  // Both start enabled, so finding them disabled after loading shows that the rule was applied.
  TransferControls enabled{true, true};
  bool closed = false;
};

struct EnvironmentRig : koraven::testing::DialogFeatureRig {
  EnvironmentRig() {
    // Mode 2 is the one in which OK may rewrite pasteKeys, so a test of another mode must set it
    // itself.
    settings.transferMode = 2;
    settings.pasteKeys = "^(V)";
  }
  program::Outcome open(std::function<void(FakeEnvironmentWindow&)> user) {
    // Must come before openEnvironment(), since the factory reads script while the dialog is being
    // opened.
    script = std::move(user);
    return environment.openEnvironment();
  }

  // This and the next three members stand above environment so that they are built before it and
  // destroyed after it; its callbacks reach them through this.
  std::function<void(FakeEnvironmentWindow&)> script;
  // Null until the factory has first run. EnvironmentTest::events() dereferences it unchecked, so
  // call that from within a script.
  EnvironmentEvents* events = nullptr;
  std::vector<bool> transferSwitch;
  int keyboardChanges = 0;
  EnvironmentCommands environment{context,
                                  [this](EnvironmentEvents& e) {
                                    events = &e;
                                    auto w = std::make_unique<FakeEnvironmentWindow>();
                                    w->user = script;
                                    return w;
                                  },
                                  {.setTransferEnabled = [this](bool on) { transferSwitch.push_back(on); },
                                   .keyboardTypeChanged = [this] { ++keyboardChanges; }}};
};

class EnvironmentTest : public ::testing::Test {
 protected:
  EnvironmentEvents& events() { return *rig.events; }
  EnvironmentRig rig;
};

TEST_F(EnvironmentTest, LoadingShowsTheSettingsAndTheListsAndAppliesTheTransferRule) {
  rig.settings.transferMode = 0;
  rig.settings.toggleKeyCode = 0xC0;
  bool ran = false;
  rig.open([&](FakeEnvironmentWindow& w) {
    ran = true;
    EXPECT_EQ(w.toggleItems, toggleKeyItems());
    EXPECT_EQ(w.pasteItems, pasteKeyItems());
    EXPECT_EQ(w.shown, environmentValues(rig.settings));
    // F1 to F10 take items 0 to 9 and A to Z items 10 to 35, so 0xC0, the backquote, is the last
    // item, 36, and the V of "^(V)" is 10 + 21 = 31.
    EXPECT_EQ(w.shown.toggleKey, 36);
    EXPECT_EQ(w.shown.pasteKey, 31);
    EXPECT_FALSE(w.enabled.pasteKey);
    EXPECT_FALSE(w.enabled.transferChecks);
    // Choosing "as keystrokes" enables the two check boxes only; "via the clipboard" all.
    w.shown.transferMode = 1;
    events().transferModeClicked();
    EXPECT_FALSE(w.enabled.pasteKey);
    EXPECT_TRUE(w.enabled.transferChecks);
    w.shown.transferMode = 2;
    events().transferModeClicked();
    EXPECT_TRUE(w.enabled.pasteKey);
    EXPECT_TRUE(w.enabled.transferChecks);
    events().cancelClicked();
  });
  // Without this the test would pass even if the window were never shown, as the expectations
  // above would not run.
  EXPECT_TRUE(ran);
}

TEST_F(EnvironmentTest, OkStoresTheChoicesAndSwitchesTheTransferCommand) {
  const program::Outcome outcome = rig.open([&](FakeEnvironmentWindow& w) {
    w.shown.transferMode = 1;
    w.shown.pasteModifiers = {true, false, false};
    // In mode 2 this key with the first modifier would be stored as "+({INSERT})"; in mode 1
    // pasteKeys has to stay "^(V)".
    w.shown.pasteKey = 36;  // shown, but not the mode that uses it
    w.shown.toggleModifiers = {false, false, false};
    w.shown.toggleKey = 36;
    w.shown.redrawAlways = true;
    w.shown.thaiWordWrap = false;
    events().okClicked();
    EXPECT_TRUE(w.closed);
  });
  const auto& s = rig.settings;
  EXPECT_EQ(s.transferMode, 1);
  EXPECT_EQ(s.pasteKeys, "^(V)");
  EXPECT_EQ(s.toggleKeyCode, 0xC0);
  EXPECT_EQ(s.toggleShiftMask, 0);
  EXPECT_TRUE(s.redrawAlways);
  EXPECT_FALSE(s.thaiWordWrap);
  // Mode 2 became mode 1, both of them on, and the switch is still told once.
  EXPECT_EQ(rig.transferSwitch, std::vector<bool>{true});
  EXPECT_EQ(rig.keyboardChanges, 0);
  EXPECT_EQ(outcome, program::Outcome::Done);

  rig.open([&](FakeEnvironmentWindow& w) {
    w.shown.transferMode = 0;
    events().okClicked();
  });
  EXPECT_EQ(rig.transferSwitch, (std::vector<bool>{true, false}));
}

TEST_F(EnvironmentTest, CancelChangesNoSetting) {
  // The Thai text is there so that a recoding wrongly started by the flipped check box would show
  // in the bytes.
  rig.edit.setText(Tis);
  const EnvironmentValues before = environmentValues(rig.settings);
  const program::Outcome outcome = rig.open([&](FakeEnvironmentWindow& w) {
    w.shown.keyboardType = 2;
    w.shown.transferMode = 0;
    w.shown.useThaiTrueType = !w.shown.useThaiTrueType;
    events().cancelClicked();
    EXPECT_TRUE(w.closed);
  });
  EXPECT_EQ(outcome, program::Outcome::Cancelled);
  EXPECT_EQ(environmentValues(rig.settings), before);
  EXPECT_TRUE(rig.transferSwitch.empty());
  EXPECT_EQ(rig.keyboardChanges, 0);
  EXPECT_EQ(rig.edit.bytes(), Tis);
}

TEST_F(EnvironmentTest, ThaiTrueTypeChoiceRecodesTheTextOnlyWhenItChanged) {
  rig.settings.useThaiTrueType = false;
  rig.edit.setText(Tis);
  rig.open([&](FakeEnvironmentWindow& w) {
    w.shown.useThaiTrueType = true;
    events().okClicked();
  });
  EXPECT_TRUE(rig.settings.useThaiTrueType);
  // The consonant 0xBB keeps its byte; the vowel 0xD4 and the tone mark 0xE8 become 0x81 and 0x9B.
  EXPECT_EQ(rig.edit.bytes(), TrueType);
  // Counts finished conversions; it must still be 1 after the next dialog.
  EXPECT_EQ(rig.progress.ends, 1);

  // Off and on again before OK: no conversion.
  rig.open([&](FakeEnvironmentWindow& w) {
    // What counts is the value at OK against the stored one, here true against true.
    w.shown.useThaiTrueType = false;
    w.shown.useThaiTrueType = true;
    events().okClicked();
  });
  EXPECT_EQ(rig.progress.ends, 1);

  // Under a Far-East font the choice is stored and the text left alone.
  rig.state.farEastFont = true;
  // With a Thai font this change from true to false would turn the text back into TIS-620.
  rig.open([&](FakeEnvironmentWindow& w) {
    w.shown.useThaiTrueType = false;
    events().okClicked();
  });
  EXPECT_FALSE(rig.settings.useThaiTrueType);
  EXPECT_EQ(rig.edit.bytes(), TrueType);
}

TEST_F(EnvironmentTest, NewKeyboardTypeIsToldAfterTheDialogCloses) {
  rig.open([&](FakeEnvironmentWindow& w) {
    w.shown.keyboardType = 1;
    events().okClicked();
    EXPECT_EQ(rig.keyboardChanges, 0);  // not while the dialog is open
  });
  // The count was 0 right after okClicked() and is 1 here, so the call comes once showModal() has
  // returned.
  EXPECT_EQ(rig.settings.keyboardType, 1);
  EXPECT_EQ(rig.keyboardChanges, 1);
  rig.open([&](FakeEnvironmentWindow&) { events().okClicked(); });  // the same type again
  EXPECT_EQ(rig.keyboardChanges, 1);
}

}  // namespace
}  // namespace koraven::options
