// Find and replace: the find window's opening rules, FindText and FindNext, Replace and Replace All.
#include "edit/search_commands.h"

#include <algorithm>

#include "edit/edit_limit.h"
#include "edit/search_placement.h"
#include "platform/message_boxes.h"
#include "program/command_table.h"

namespace koraven::edit {
namespace {

using program::Command;
using program::SearchMode;
using program::ToolButton;

constexpr double MaxBoxPoints = 20;
constexpr std::string_view NotFound = "指定された文字列がみつかりません。";
constexpr std::string_view ReplacedToEnd = "文末まで置換しました。";
constexpr std::string_view ReplacedToStart = "文頭まで置換しました。";

SearchMode modeOf(bool findMode) { return findMode ? SearchMode::Find : SearchMode::Replace; }

}  // namespace

SearchCommands::SearchCommands(program::FeatureContext& context, WindowFactory makeWindow)
    : context_(context), makeWindow_(std::move(makeWindow)), keys_(context.engine) {
  auto& commands = context.commands;
  commands.setHandler(Command::SearchFind, [this] { menuShow(true); });
  commands.setHandler(Command::SearchReplace, [this] { menuShow(false); });
  commands.setHandler(Command::SearchNext, [this] {
    if (searchString().empty()) menuShow(true);
    else findNext();
  });
  // The tool-bar buttons skip the menu's reset, so a second click closes the window.
  commands.setHandler(Command::SearchButtonClick, [this] { showSearchDialog(true); });
  commands.setHandler(Command::ReplaceButtonClick, [this] { showSearchDialog(false); });
}

SearchCommands::~SearchCommands() = default;

void SearchCommands::menuShow(bool findMode) {
  if (context_.state.searchMode == modeOf(findMode)) context_.state.searchMode = SearchMode::Closed;
  showSearchDialog(findMode);
}

SearchWindow& SearchCommands::ensureWindow() {
  if (!window_) window_ = makeWindow_(*this, keys_);
  return *window_;
}

void SearchCommands::placeFirstTime(SearchWindow& window) {
  if (placed_) return;
  auto& system = context_.platform.system;
  const SearchPlacement placement{
      .editor = context_.window.geometry(),
      .windowWidth = window.widthTwips(),
      .windowHeight = window.heightTwips(),
      .screenWidth = context_.window.screenWidthTwips(),
      .screenHeight = context_.window.screenHeightTwips(),
      .captionHeight = system.systemMetric(platform::sm::CyCaption),
      .menuHeight = system.systemMetric(platform::sm::CyMenu),
      .borderHeight = system.systemMetric(platform::sm::CyBorder),
      .frameHeight = system.systemMetric(platform::sm::CyFrame),
      // The edit box covers the tool bar while that is switched off.
      .editAreaTop = context_.state.toolbarShown ? program::EditAreaTop : -1,
      .twipsPerPixelY = system.twipsPerPixelY(),
  };
  const TwipsPoint place = firstSearchPlace(placement);
  window.moveTo(place.left, place.top);
  placed_ = true;
}

std::optional<settings::WindowGeometry> SearchCommands::windowPlace() const {
  if (!window_ || !placed_) return std::nullopt;
  return window_->place();
}

void SearchCommands::showSearchDialog(bool findMode) {
  SearchWindow& w = ensureWindow();
  placeFirstTime(w);
  auto& editor = context_.window;
  if (context_.state.searchMode == modeOf(findMode)) {
    editor.showButtonElement(ToolButton::SearchButton, 1);
    editor.showButtonElement(ToolButton::ReplaceButton, 1);
    w.hide();
    w.activateOwner();
    context_.state.searchMode = SearchMode::Closed;
    return;
  }
  editor.showButtonElement(ToolButton::SearchButton, findMode ? 2 : 1);
  editor.showButtonElement(ToolButton::ReplaceButton, findMode ? 1 : 2);
  w.setCaptions(findMode ? "文字列の検索" : "文字列の置換", findMode ? "検索する文字列(&N):" : "置換前の文字列(&N):");
  copyEditFont();
  platform::TextBox& edit = context_.editArea;
  if (edit.selLength() > 0) w.searchText().setSelText(edit.selText());
  for (platform::TextBox* box : {&w.searchText(), &w.replaceText()}) {
    box->setSelStart(0);
    box->setSelLength(box->textLength());
  }
  w.setReplaceControlsVisible(!findMode);
  w.showModeless(true);
  editor.keepToolWindowsOnTop();
  w.focusSearchText();
  context_.state.searchMode = modeOf(findMode);
}

void SearchCommands::copyEditFont() {
  if (!window_) return;
  platform::ControlFont font = context_.window.editFont();
  font.size = std::min(font.size, MaxBoxPoints);
  window_->setBoxFont(font, context_.state.farEastFont);
}

SearchOptions SearchCommands::options() const {
  return {.matchCase = window_ && window_->matchCase(),
          .downward = !window_ || window_->downward(),
          .farEast = context_.state.farEastFont};
}

std::string SearchCommands::searchString() const { return window_ ? window_->searchText().text() : std::string(); }

bool SearchCommands::selectionIsSearchText(const std::string& s) const {
  return searchEqual(context_.editArea.selText(), s, options());
}

int SearchCommands::findText() {
  const std::string s = searchString();
  if (s.empty()) {
    ensureWindow().showModeless(true);
    return 0;
  }
  return edit::findText(context_.editArea, s, options());
}

int SearchCommands::findNext() {
  const int found = findText();
  if (found > 0) {
    platform::TextBox& edit = context_.editArea;
    edit.setSelStart(found - 1);
    edit.setSelLength(static_cast<int>(searchString().size()));
  } else {
    context_.platform.messages.show(NotFound, platform::mb::IconExclamation);
  }
  return found;
}

void SearchCommands::findClicked() {
  if (searchString().empty() || findNext() == 0) window_->focusSearchText();
}

void SearchCommands::replaceClicked() {
  const std::string s = searchString();
  if (s.empty()) {
    window_->focusSearchText();
    return;
  }
  // Not on an occurrence: this click only finds one, and the next click replaces it.
  if (!selectionIsSearchText(s)) {
    if (findNext() == 0) window_->focusSearchText();
    return;
  }
  platform::TextBox& edit = context_.editArea;
  const std::string replacement = window_->replaceText().text();
  if (!fitsOrSay(context_, edit.selStart(), edit.selLength(), replacement)) {
    window_->focusSearchText();
    return;
  }
  edit.setSelText(replacement);
  if (findNext() == 0) window_->focusSearchText();
}

void SearchCommands::replaceAllClicked() {
  const std::string s = searchString();
  if (s.empty()) {
    window_->focusSearchText();
    return;
  }
  const SearchOptions how = options();
  platform::TextBox& edit = context_.editArea;
  // One copy of the text finds the first occurrence and plans the rest.
  const TextSearch search(edit.text(), s, how);
  const int first = selectionIsSearchText(s) ? edit.selStart() : edit::findText(edit, search, s, how) - 1;
  if (first < 0) {
    context_.platform.messages.show(NotFound, platform::mb::IconExclamation);
    window_->focusSearchText();
    return;
  }
  bool fits = false;
  {
    platform::BusyPointer busy(context_.platform.system);
    // Made as one change of the box: searching the whole text again for each occurrence would
    // cost the square of its length. The box changes the occurrences alone, not the text
    // between them. All of it or nothing: a file grown too long by the last occurrences is
    // refused whole.
    const ReplaceAllPlan plan = planReplaceAll(search, first, window_->replaceText().text(), how.downward);
    fits = edit.replaceEach(plan.changes(), plan.caretAfter);
  }
  if (!fits) {
    // The first occurrence stays selected, as a Find Next would have left it.
    edit.setSelStart(first);
    edit.setSelLength(static_cast<int>(s.size()));
    sayTooLong(context_);
    window_->focusSearchText();
    return;
  }
  context_.platform.messages.show(how.downward ? ReplacedToEnd : ReplacedToStart, platform::mb::IconExclamation);
  window_->focusSearchText();
}

void SearchCommands::closeClicked() {
  if (context_.state.searchMode == SearchMode::Closed) {
    window_->hide();  // shown by a search with nothing to find; no mode to leave
    return;
  }
  showSearchDialog(context_.state.searchMode == SearchMode::Find);
}

void SearchCommands::hideWithEditor() {
  if (window_) window_->hide();
}

void SearchCommands::showWithEditor() {
  if (window_ && context_.state.searchMode != SearchMode::Closed && !window_->isVisible())
    window_->showModeless(false);
}

void SearchCommands::raiseOnTop() {
  if (window_ && window_->isVisible()) window_->raiseWithoutActivating();
}

}  // namespace koraven::edit
