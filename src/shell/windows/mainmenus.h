#pragma once
// The main window's menu bar and toolbar as data: every item in menu order with its parent, its
// caption (an entry of the text table, or a fixed text), its shortcut and whether it is shown.
// The window builds both from these tables, and the main-window texts are applied from them.
#include <array>
#include <string_view>

namespace mainmenus {

enum class Kind { Menu, Item, Separator };

struct MenuEntry {
    Kind kind;
    std::string_view name;    // mnu... name; empty for separators
    std::string_view parent;  // the menu it sits in; empty for the menus of the menu bar
    int caption;              // text-table entry, -1 for none
    std::u16string_view fixedCaption; // the caption an item is created with when it takes no entry
    std::string_view shortcut; // QKeySequence text, empty for none
    bool visible;
    bool checkable = false;
};

using enum Kind;

// Menus come before their items. Items under a hidden menu are unreachable, except the
// channel-lock item, whose shortcut the window keeps working (see mdifrmMain).
inline constexpr std::array MenuItems{
    MenuEntry{Menu, "mnuFile", "", 20, u"", "", true},
    MenuEntry{Item, "mnuFileNew", "mnuFile", 21, u"", "Ctrl+N", true},
    MenuEntry{Item, "mnuFileOpen", "mnuFile", 22, u"", "Ctrl+O", true},
    MenuEntry{Item, "mnuFileSave", "mnuFile", 23, u"", "Ctrl+S", true},
    MenuEntry{Item, "mnuFileSaveAs", "mnuFile", 24, u"", "", true},
    MenuEntry{Separator, "", "mnuFile", -1, u"", "", false},
    MenuEntry{Item, "mnuPrintFile", "mnuFile", 43, u"", "Ctrl+P", false},
    MenuEntry{Separator, "", "mnuFile", -1, u"", "", true},
    MenuEntry{Item, "mnuExit", "mnuFile", 25, u"", "", true},

    MenuEntry{Menu, "mnuProgram", "", 26, u"", "", true},
    MenuEntry{Item, "mnuReadFre", "mnuProgram", 27, u"", "Ctrl+R", true},
    MenuEntry{Item, "mnuWriteFre", "mnuProgram", 28, u"", "Ctrl+W", true},
    MenuEntry{Separator, "", "mnuProgram", -1, u"", "", false},
    MenuEntry{Item, "mnuReadWriteFre", "mnuProgram", 48, u"", "F2", false},
    MenuEntry{Item, "mnuAddFre", "mnuProgram", 44, u"", "F7", false},
    MenuEntry{Separator, "", "mnuProgram", -1, u"", "", false},
    MenuEntry{Item, "mnuTestMode", "mnuProgram", 40, u"", "Ctrl+T", false},
    MenuEntry{Item, "mnuTestFre", "mnuProgram", 41, u"", "", false},
    MenuEntry{Item, "mnuBatchTestVal", "mnuProgram", 42, u"", "Ctrl+B", false},

    MenuEntry{Menu, "mnuOption", "", 29, u"", "", false},
    MenuEntry{Item, "mnuModel", "mnuOption", 39, u"", "Ctrl+M", true},
    MenuEntry{Item, "mnuFunc", "mnuOption", 30, u"", "Ctrl+F", true},
    MenuEntry{Item, "mnuDtmf", "mnuOption", 45, u"", "", true},
    MenuEntry{Item, "mnuKeySet", "mnuOption", 46, u"", "", true},
    MenuEntry{Item, "mnuMcuVer", "mnuOption", 49, u"", "", true},
    MenuEntry{Item, "mnuChLock", "mnuOption", 47, u"", "Ctrl+L", true, true},

    MenuEntry{Menu, "mnuSet", "", 31, u"", "", true},
    MenuEntry{Item, "mnuCommunicate", "mnuSet", 32, u"", "", true},
    MenuEntry{Separator, "", "mnuSet", -1, u"", "", true},
    MenuEntry{Item, "mnuLockFace", "mnuSet", 58, u"", "", true, true},
    MenuEntry{Separator, "", "mnuSet", -1, u"", "", false},
    MenuEntry{Menu, "mnuLangSetting", "mnuSet", 33, u"", "", false},
    MenuEntry{Item, "mnuLangSel0", "mnuLangSetting", 34, u"", "", true, true},
    MenuEntry{Item, "mnuLangSel2", "mnuLangSetting", 35, u"", "", true, true},
    MenuEntry{Item, "mnuLangSel1", "mnuLangSetting", 57, u"", "", true, true},

    MenuEntry{Menu, "mnuView", "", -1, u"&View", "", false},
    MenuEntry{Item, "mnuTreeView", "mnuView", -1, u"&Tree", "", true},
    MenuEntry{Item, "mnuShowErr", "mnuView", -1, u"提示", "", true},

    MenuEntry{Menu, "mnuWindow", "", -1, u"&Window", "", false},
    MenuEntry{Item, "mnuWindowList", "mnuWindow", -1, u"&Windows", "", true},

    MenuEntry{Menu, "mnuHelp", "", 36, u"", "", true},
    MenuEntry{Item, "mnuHelpTopic", "mnuHelp", 37, u"", "F1", false},
    MenuEntry{Separator, "", "mnuHelp", -1, u"", "", false},
    MenuEntry{Item, "mnuAboutSoft", "mnuHelp", 38, u"", "", true},

    MenuEntry{Menu, "mnuPopMenuOne", "", -1, u"", "", false},
    MenuEntry{Item, "mnuPopItem0", "mnuPopMenuOne", -1, u"", "", true},
    MenuEntry{Item, "mnuPopItem1", "mnuPopMenuOne", -1, u"", "", true},
    MenuEntry{Item, "mnuPopItem2", "mnuPopMenuOne", -1, u"", "", true},
    MenuEntry{Item, "mnuPopItem3", "mnuPopMenuOne", -1, u"", "", true},
    MenuEntry{Item, "mnuPopItem4", "mnuPopMenuOne", -1, u"", "", true},
};

// The toolbar's 17 positions. A button has a key; a separator has none.
struct ToolbarEntry {
    std::string_view key;
    int caption;             // text-table entry, -1 for separators
    std::string_view image;  // picture of the shipped resources, empty for none
    bool visible;
};

inline constexpr std::array ToolbarItems{
    ToolbarEntry{"", -1, "", true},
    ToolbarEntry{"FileNew", 0, "tool_new.png", true},
    ToolbarEntry{"", -1, "", true},
    ToolbarEntry{"FileOpen", 1, "tool_open.png", true},
    ToolbarEntry{"FileSave", 2, "tool_save.png", true},
    ToolbarEntry{"", -1, "", true},
    ToolbarEntry{"Read", 3, "tool_read.png", true},
    ToolbarEntry{"Write", 4, "tool_write.png", true},
    ToolbarEntry{"", -1, "", true},
    ToolbarEntry{"Com", 5, "tool_port.png", true},
    ToolbarEntry{"", -1, "", false},
    ToolbarEntry{"Print", 8, "", false},
    ToolbarEntry{"", -1, "", true},
    ToolbarEntry{"Help", 6, "", false},
    ToolbarEntry{"", -1, "", false},
    ToolbarEntry{"Exit", 7, "tool_exit.png", true},
    ToolbarEntry{"", -1, "", true},
};

} // namespace mainmenus
