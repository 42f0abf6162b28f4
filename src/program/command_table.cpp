// The command table as data.
#include "program/command_table.h"

#include <array>

namespace koraven::program {
namespace {

using enum Command;

// Holds the menus, their items and the tool-bar buttons as constant arrays, whose rows are put
// together by small helpers at compile time. Each row stands at the position of its enum value,
// which the static_asserts enforce, so the lookup functions index directly instead of searching.
// The arrays last for the whole run, and so do the spans and references handed out. A new command
// needs its enum value and its row at the same place.
constexpr CommandSpec item(Command id, std::string_view name, Menu menu, std::string_view caption,
                           std::string_view shortcut = {}, int topic = 0) {
  return {.id = id, .name = name, .menu = menu, .caption = caption, .shortcut = shortcut, .topic = topic};
}
// Works on its own copy of the row and returns it, so the helpers can be nested: OptionKeyboard
// passes through item, checkable and separated and ends up with both flags set.
constexpr CommandSpec separated(CommandSpec spec) {
  spec.separatorAfter = true;
  return spec;
}
// Only EditThai passes true for startsChecked; the other checkable rows start without a mark.
constexpr CommandSpec checkable(CommandSpec spec, bool startsChecked = false) {
  spec.checkable = true;
  spec.startsChecked = startsChecked;
  return spec;
}
// Leaves menu without a value and the caption and shortcut empty, so code that walks the table
// must test menu before reading it.
constexpr CommandSpec toolBarOnly(Command id, std::string_view name) { return {.id = id, .name = name}; }

// Rows in the order of the enum, which is menu order.
constexpr std::array<CommandSpec, CommandCount> commands{
    item(FileNew, "FileNew", Menu::File, "新規作成(&N)", "Ctrl+N"),
    item(FileOpen, "FileOpen", Menu::File, "開く(&O)...", "Ctrl+O"),
    item(FileSave, "FileSave", Menu::File, "上書き保存(&S)", "Ctrl+S"),
    separated(item(FileSaveAs, "FileSaveAs", Menu::File, "名前を付けて保存(&A)...")),
    item(FilePageLayout, "FilePageLayout", Menu::File, "ページ レイアウトの設定(&T)...", "", 8),
    item(FilePrintPreview, "FilePrintPreview", Menu::File, "印刷プレビュー(&V)...", "", 9),
    separated(item(FilePrint, "FilePrint", Menu::File, "印刷(&P)...", "Ctrl+P", 10)),
    item(FileExit, "FileExit", Menu::File, "Koravenの終了(&X)"),

    separated(item(EditUndo, "EditUndo", Menu::Edit, "元に戻す(&U)", "Ctrl+Z")),
    item(EditCut, "EditCut", Menu::Edit, "切り取り(&T)", "Ctrl+X"),
    item(EditCopy, "EditCopy", Menu::Edit, "コピー(&C)", "Ctrl+C"),
    item(CopyKeymap, "mnCopyKeymap", Menu::Edit, "Lumaset用コードとしてコピー(&K)", "Ctrl+K"),
    item(CopyTis, "mnCopyTIS", Menu::Edit, "TISコードとしてコピー(&I)", "Ctrl+I"),
    item(EditCopyAll, "EditCopyAll", Menu::Edit, "すべてをコピー(&Y)", "F2"),
    item(EditPaste, "EditPaste", Menu::Edit, "貼り付け(&P)", "Ctrl+V"),
    item(PasteKeymap, "mnPasteKeymap", Menu::Edit, "Lumaset用コードを貼り付け(&E)", "Ctrl+E"),
    separated(item(EditDelete, "EditDelete", Menu::Edit, "削除(&L)", "Ctrl+D")),
    item(EditSelectAll, "EditSelectAll", Menu::Edit, "すべての範囲を選択(&A)", "Ctrl+A"),
    separated(item(EditDateTime, "EditDateTime", Menu::Edit, "時刻と日付の挿入(&D)", "F5")),
    item(EditPseudoWYSIWYG, "EditPseudoWYSIWYG", Menu::Edit, "印刷幅に編集ウィンドウを合わせる(&J)"),
    item(EditRedraw, "EditRedraw", Menu::Edit, "編集画面の再描画(&W)", "Ctrl+W"),
    separated(item(EditTransfer, "EditTransfer", Menu::Edit, "テキストの転送(&N)", "Ctrl+T", 11)),
    checkable(item(EditThai, "EditThai", Menu::Edit, "タイ語入力(&T)", "", 13), true),

    item(SearchFind, "SearchFind", Menu::Search, "文字列の検索(&F)...", "Ctrl+F"),
    item(SearchNext, "SearchNext", Menu::Search, "次を検索(&N)", "F3"),
    item(SearchReplace, "SearchReplace", Menu::Search, "文字列の置換(&R)...", "Ctrl+H"),

    item(OptionFont, "OptionFont", Menu::Option, "フォントの指定(&F)..."),
    separated(item(OptionKey, "OptionKey", Menu::Option, "環境設定(&E)...", "", 12)),
    // These two check marks show ProgramState: the window sets them from it.
    checkable(item(OptionToolbar, "OptionToolbar", Menu::Option, "ツール バーの表示(&T)")),
    separated(checkable(item(OptionKeyboard, "OptionKeyboard", Menu::Option, "キーボードの表示(&K)", "", 13))),
    item(OptionSave, "OptionSave", Menu::Option, "現在の設定を保存(&S)"),

    item(HelpContents, "HelpContents", Menu::Help, "目次(&C)"),
    item(HelpSearch, "HelpSearch", Menu::Help, "キーワードで検索(&S)..."),
    separated(item(HelpHelp, "HelpHelp", Menu::Help, "ヘルプの使い方(&H)")),
    item(HelpAbout, "HelpAbout", Menu::Help, "Koravenについて(&A)..."),

    toolBarOnly(ToggleThaiMode, "ToggleThaiMode"),
    toolBarOnly(SearchButtonClick, "SearchButton"),
    toolBarOnly(ReplaceButtonClick, "ReplaceButton"),
};

// The last number of a row is its help topic. The doubled braces are needed because the rows are
// plain brace lists: the outer pair is for std::array, the inner one for the array inside it.
constexpr std::array<MenuSpec, 5> menus{{
    {Menu::File, "FileMenu", "ファイル(&F)", 3},
    {Menu::Edit, "EditMenu", "編集(&E)", 4},
    {Menu::Search, "SearchMenu", "検索(&S)", 5},
    {Menu::Option, "OptionMenu", "オプション(&O)", 6},
    {Menu::Help, "HelpMenu", "ヘルプ(&H)", 7},
}};

using enum ToolButton;
using enum PressLook;
// Fixes the height at 22; KbdButton is 18 high and therefore written out in full. The command and
// the tooltip's source are separate because tool-bar-only commands have no caption: SearchButton
// runs SearchButtonClick but takes its tooltip from SearchFind.
constexpr ToolButtonSpec button(ToolButton id, std::string_view name, int left, int top, int width,
                                Command command, Command tooltipOf, PressLook look) {
  return {.id = id, .name = name, .left = left, .top = top, .width = width, .height = 22,
          .command = command, .tooltipOf = tooltipOf, .look = look};
}

// Neighbours in a group stand 24 pixels apart and are 25 wide, so they share one column: NewButton
// covers 80 to 104 and OpenButton begins at 104. Between groups there is a gap, as from 153 to 160
// before LayoutButton.
constexpr std::array<ToolButtonSpec, ToolButtonCount> buttons{
    button(LangSign, "LangSign", 4, 4, 22, ToggleThaiMode, EditThai, None),
    {.id = KbdButton, .name = "KbdButton", .left = 32, .top = 6, .width = 33, .height = 18,
     .command = OptionKeyboard, .tooltipOf = OptionKeyboard, .look = PressedUntilSet},
    button(NewButton, "NewButton", 80, 4, 25, FileNew, FileNew, PressedThenUp),
    button(OpenButton, "OpenButton", 104, 4, 25, FileOpen, FileOpen, PressedThenUp),
    button(SaveButton, "SaveButton", 128, 4, 25, FileSave, FileSave, PressedThenUp),
    button(LayoutButton, "LayoutButton", 160, 4, 25, FilePageLayout, FilePageLayout, PressedThenUp),
    button(PreviewButton, "PreviewButton", 184, 4, 25, FilePrintPreview, FilePrintPreview, PressedThenUp),
    button(PrintButton, "PrintButton", 208, 4, 25, FilePrint, FilePrint, PressedThenUp),
    button(UndoButton, "UndoButton", 240, 4, 25, EditUndo, EditUndo, PressedThenUp),
    button(CutButton, "CutButton", 264, 4, 25, EditCut, EditCut, PressedThenUp),
    button(CopyButton, "CopyButton", 288, 4, 25, EditCopy, EditCopy, PressedThenUp),
    button(PasteButton, "PasteButton", 312, 4, 25, EditPaste, EditPaste, PressedThenUp),
    button(TransferButton, "TransferButton", 344, 4, 25, EditTransfer, EditTransfer, PressedUntilSet),
    button(SearchButton, "SearchButton", 376, 4, 25, SearchButtonClick, SearchFind, PressedUntilSet),
    button(ReplaceButton, "ReplaceButton", 400, 4, 25, ReplaceButtonClick, SearchReplace, PressedUntilSet),
};

// Compares each row's id with its index. Swapped rows fail, and so does a row left out at the end:
// the array fills that place with a zero id, which matches index 0 alone.
template <typename Table, typename Id>
constexpr bool inEnumOrder(const Table& table) {
  for (std::size_t i = 0; i < table.size(); ++i)
    if (static_cast<std::size_t>(table[i].id) != i) return false;
  return true;
}
static_assert(inEnumOrder<decltype(commands), Command>(commands), "one row per command, in enum order");
static_assert(inEnumOrder<decltype(menus), Menu>(menus), "one row per menu, in enum order");
static_assert(inEnumOrder<decltype(buttons), ToolButton>(buttons), "one row per button, in enum order");

}  // namespace

std::span<const CommandSpec> commandTable() { return commands; }
// The id must be a real enumerator, as the index is not checked. EditUndo, for one, has the value
// 8 and gives the ninth row.
const CommandSpec& commandSpec(Command id) { return commands[indexOf(id)]; }

std::span<const MenuSpec> menuTable() { return menus; }
const MenuSpec& menuSpec(Menu id) { return menus[static_cast<std::size_t>(id)]; }

std::span<const ToolButtonSpec> toolButtonTable() { return buttons; }
const ToolButtonSpec& toolButtonSpec(ToolButton id) { return buttons[static_cast<std::size_t>(id)]; }

// Cuts out the mnemonic first, then the dots at the end. "印刷(&P)..." becomes "印刷..." and then
// "印刷"; a caption without a mnemonic still loses its final dots, and an empty one stays empty.
std::string plainCaption(std::string_view caption) {
  std::string text(caption);
  // The closing bracket is looked for from the marker on, so an earlier one in the caption is not
  // taken. Without a marker that search starts at npos and finds nothing, which leaves the text
  // whole. The + 1 takes the bracket along: "(&P)" spans 3 + 1 = 4 characters.
  if (auto marker = text.find("(&"), close = text.find(')', marker); close != std::string::npos)
    text.erase(marker, close - marker + 1);
  while (text.ends_with(".")) text.pop_back();
  return text;
}

}  // namespace koraven::program
