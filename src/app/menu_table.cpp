// The editor window's menus as data.
#include "app/menu_table.h"

#include <array>

namespace koraven::app {
namespace {

// Holds the editor's menus as constant tables and finds the help topic that belongs to a name. The
// item arrays feed the menus array, which pairs each list with its menu's own name, caption and
// topic. editorMenus() hands out that array and menuTopic() searches the same data, so an item
// added to a list reaches both.
constexpr std::array fileItems{
    MenuItemSpec{"FileNew", "新規作成(&N)", "Ctrl+N"},
    MenuItemSpec{"FileOpen", "開く(&O)...", "Ctrl+O"},
    MenuItemSpec{"FileSave", "上書き保存(&S)", "Ctrl+S"},
    MenuItemSpec{"FileSaveAs", "名前を付けて保存(&A)...", "", 0, true},
    MenuItemSpec{"FilePageLayout", "ページ レイアウトの設定(&T)...", "", 8},
    MenuItemSpec{"FilePrintPreview", "印刷プレビュー(&V)...", "", 9},
    MenuItemSpec{"FilePrint", "印刷(&P)...", "Ctrl+P", 10, true},
    MenuItemSpec{"FileExit", "Koravenの終了(&X)", ""},
};

constexpr std::array editItems{
    MenuItemSpec{"EditUndo", "元に戻す(&U)", "Ctrl+Z", 0, true},
    MenuItemSpec{"EditCut", "切り取り(&T)", "Ctrl+X"},
    MenuItemSpec{"EditCopy", "コピー(&C)", "Ctrl+C"},
    MenuItemSpec{"mnCopyKeymap", "Lumaset用コードとしてコピー(&K)", "Ctrl+K"},
    MenuItemSpec{"mnCopyTIS", "TISコードとしてコピー(&I)", "Ctrl+I"},
    MenuItemSpec{"EditCopyAll", "すべてをコピー(&Y)", "F2"},
    MenuItemSpec{"EditPaste", "貼り付け(&P)", "Ctrl+V"},
    MenuItemSpec{"mnPasteKeymap", "Lumaset用コードを貼り付け(&E)", "Ctrl+E"},
    MenuItemSpec{"EditDelete", "削除(&L)", "Ctrl+D", 0, true},
    MenuItemSpec{"EditSelectAll", "すべての範囲を選択(&A)", "Ctrl+A"},
    MenuItemSpec{"EditDateTime", "時刻と日付の挿入(&D)", "F5", 0, true},
    MenuItemSpec{"EditPseudoWYSIWYG", "印刷幅に編集ウィンドウを合わせる(&J)", ""},
    MenuItemSpec{"EditRedraw", "編集画面の再描画(&W)", "Ctrl+W"},
    MenuItemSpec{"EditTransfer", "テキストの転送(&N)", "Ctrl+T", 11, true},
    MenuItemSpec{"EditThai", "タイ語入力(&T)", "", 13, false, true, true},
};

constexpr std::array searchItems{
    MenuItemSpec{"SearchFind", "文字列の検索(&F)...", "Ctrl+F"},
    MenuItemSpec{"SearchNext", "次を検索(&N)", "F3"},
    MenuItemSpec{"SearchReplace", "文字列の置換(&R)...", "Ctrl+H"},
};

// The trailing flags go by position: separatorAfter, checkable, startsChecked. OptionToolbar
// (false, true, true) has no separator and starts checked; OptionKeyboard (true, true, false) ends
// its group and starts unchecked.
constexpr std::array optionItems{
    MenuItemSpec{"OptionFont", "フォントの指定(&F)...", ""},
    MenuItemSpec{"OptionKey", "環境設定(&E)...", "", 12, true},
    MenuItemSpec{"OptionToolbar", "ツール バーの表示(&T)", "", 0, false, true, true},
    MenuItemSpec{"OptionKeyboard", "キーボードの表示(&K)", "", 13, true, true, false},
    MenuItemSpec{"OptionSave", "現在の設定を保存(&S)", ""},
};

constexpr std::array helpItems{
    MenuItemSpec{"HelpContents", "目次(&C)", ""},
    MenuItemSpec{"HelpSearch", "キーワードで検索(&S)...", ""},
    MenuItemSpec{"HelpHelp", "ヘルプの使い方(&H)", "", 0, true},
    MenuItemSpec{"HelpAbout", "Koravenについて(&A)...", ""},
};

// The spans only point at the arrays above, which need static storage for the views from
// editorMenus() to stay valid.
constexpr std::array menus{
    MenuSpec{"FileMenu", "ファイル(&F)", 3, fileItems},
    MenuSpec{"EditMenu", "編集(&E)", 4, editItems},
    MenuSpec{"SearchMenu", "検索(&S)", 5, searchItems},
    MenuSpec{"OptionMenu", "オプション(&O)", 6, optionItems},
    MenuSpec{"HelpMenu", "ヘルプ(&H)", 7, helpItems},
};

}  // namespace

std::span<const MenuSpec> editorMenus() { return menus; }

// The first match in table order wins, a menu's own name before its items: "FilePrint" passes
// FileMenu and seven-odd entries' worth of names only until its own, giving 10. "FileNew", listed
// without a topic, gives the same 0 as an unknown name.
int menuTopic(std::string_view name) {
  for (const auto& menu : menus) {
    if (menu.name == name) return menu.topic;
    for (const auto& item : menu.items)
      if (item.name == name) return item.topic;
  }
  return 0;
}

}  // namespace koraven::app
