// Where the tool-bar controls stand.
#include "app/tool_bar_layout.h"

#include <array>

namespace koraven::app {
namespace {

using enum PressLook;
// Fixes the place, command and press behaviour of the tool-bar controls, listed from left to
// right. Neighbours in a group overlap by one pixel and so share a border: NewButton covers x 80
// to 104 and OpenButton starts at 104. Groups stand apart, as SaveButton ends at 152 and
// LayoutButton starts at 160. KbdButton is lower but starts at 6, so its middle, 6 + 9 = 15,
// matches 4 + 11 of the others.
constexpr std::array buttons{
    ToolButtonSpec{"LangSign", 4, 4, 22, 22, "ToggleThaiMode", None},
    ToolButtonSpec{"KbdButton", 32, 6, 33, 18, "OptionKeyboard", PressedUntilSet},
    ToolButtonSpec{"NewButton", 80, 4, 25, 22, "FileNew", PressedThenUp},
    ToolButtonSpec{"OpenButton", 104, 4, 25, 22, "FileOpen", PressedThenUp},
    ToolButtonSpec{"SaveButton", 128, 4, 25, 22, "FileSave", PressedThenUp},
    ToolButtonSpec{"LayoutButton", 160, 4, 25, 22, "FilePageLayout", PressedThenUp},
    ToolButtonSpec{"PreviewButton", 184, 4, 25, 22, "FilePrintPreview", PressedThenUp},
    ToolButtonSpec{"PrintButton", 208, 4, 25, 22, "FilePrint", PressedThenUp},
    ToolButtonSpec{"UndoButton", 240, 4, 25, 22, "EditUndo", PressedThenUp},
    ToolButtonSpec{"CutButton", 264, 4, 25, 22, "EditCut", PressedThenUp},
    ToolButtonSpec{"CopyButton", 288, 4, 25, 22, "EditCopy", PressedThenUp},
    ToolButtonSpec{"PasteButton", 312, 4, 25, 22, "EditPaste", PressedThenUp},
    ToolButtonSpec{"TransferButton", 344, 4, 25, 22, "EditTransfer", PressedUntilSet},
    ToolButtonSpec{"SearchButton", 376, 4, 25, 22, "SearchButton", PressedUntilSet},
    ToolButtonSpec{"ReplaceButton", 400, 4, 25, 22, "ReplaceButton", PressedUntilSet},
};

}  // namespace

// The span views a constant array of static lifetime, so callers may keep it.
std::span<const ToolButtonSpec> toolBarButtons() { return buttons; }

}  // namespace koraven::app
