// Every command of the editor window, named once: menus, tool bar, F1 and dispatch refer to these.
#pragma once

#include <cstddef>

namespace koraven::program {

enum class Command {
  // File menu
  FileNew, FileOpen, FileSave, FileSaveAs, FilePageLayout, FilePrintPreview, FilePrint, FileExit,
  // Edit menu
  EditUndo, EditCut, EditCopy, CopyKeymap, CopyTis, EditCopyAll, EditPaste, PasteKeymap,
  EditDelete, EditSelectAll, EditDateTime, EditPseudoWYSIWYG, EditRedraw, EditTransfer, EditThai,
  // Search menu
  SearchFind, SearchNext, SearchReplace,
  // Option menu
  OptionFont, OptionKey, OptionToolbar, OptionKeyboard, OptionSave,
  // Help menu
  HelpContents, HelpSearch, HelpHelp, HelpAbout,
  // Tool-bar clicks that are not a menu item's command
  ToggleThaiMode, SearchButtonClick, ReplaceButtonClick,
};

inline constexpr std::size_t CommandCount = static_cast<std::size_t>(Command::ReplaceButtonClick) + 1;

constexpr std::size_t indexOf(Command c) { return static_cast<std::size_t>(c); }

// The menus of the menu bar, left to right.
enum class Menu { File, Edit, Search, Option, Help };

// The controls of the tool bar.
enum class ToolButton {
  LangSign, KbdButton, NewButton, OpenButton, SaveButton, LayoutButton, PreviewButton,
  PrintButton, UndoButton, CutButton, CopyButton, PasteButton, TransferButton, SearchButton,
  ReplaceButton,
};

inline constexpr std::size_t MenuCount = 5;
inline constexpr std::size_t ToolButtonCount = static_cast<std::size_t>(ToolButton::ReplaceButton) + 1;

}  // namespace koraven::program
