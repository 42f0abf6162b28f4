// Find and replace: the find window's opening rules, FindText and FindNext, Replace and Replace All.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "edit/search_window.h"
#include "edit/text_search.h"
#include "program/feature_context.h"
#include "typing/single_line_keys.h"

namespace koraven::edit {

class SearchCommands : private SearchWindowEvents {
 public:
  // Builds the find window the first time it is needed; its boxes' keys go to keys.
  using WindowFactory =
      std::function<std::unique_ptr<SearchWindow>(SearchWindowEvents& events, platform::TextBoxKeyHandler& keys)>;

  // Registers SearchFind, SearchNext, SearchReplace and the two tool-bar clicks.
  SearchCommands(program::FeatureContext& context, WindowFactory makeWindow);
  ~SearchCommands() override;

  // ShowSearchDialog: opens the window in find mode (findMode) or replace mode, switches an
  // open window to the other mode in place, or closes it when it shows that mode already.
  void showSearchDialog(bool findMode);
  // The 1-based position of the next occurrence of the search text in the edit box, or 0.
  int findText();
  // findText, then the occurrence selected, or the not-found message.
  int findNext();

  // The editor window's rules for its tool windows: hidden while it is minimised, back when it
  // is restored if the window was open, raised without activation.
  void hideWithEditor();
  void showWithEditor();
  void raiseOnTop();
  // Both boxes take the edit box's font, at most 20 points, and its Far-East display.
  void copyEditFont();

  // The window's outer place in twips, once it has been built and placed.
  std::optional<settings::WindowGeometry> windowPlace() const;

 private:
  void findClicked() override;
  void replaceClicked() override;
  void replaceAllClicked() override;
  void closeClicked() override;

  SearchWindow& ensureWindow();
  void placeFirstTime(SearchWindow& window);
  SearchOptions options() const;
  std::string searchString() const;
  bool selectionIsSearchText(const std::string& s) const;
  // The menu commands: an open window in this mode stays open.
  void menuShow(bool findMode);

  program::FeatureContext& context_;
  WindowFactory makeWindow_;
  typing::SingleLineKeys keys_;
  std::unique_ptr<SearchWindow> window_;
  bool placed_ = false;  // positioned once in this run
};

}  // namespace koraven::edit
