#pragma once
// The menu tree of the main window, item by item in menu order. Level 1 items
// stand in the menu bar; an item of level n + 1 belongs to the nearest item of
// level n above it. Nothing changes these properties while the program runs.

#include <vector>

namespace shell {

struct MenuItemDef {
    const char* name;          // mnu... (objectName of the item's action)
    int level;
    const char* caption;       // "&" marks the access key; "-" is a separator line
    bool hidden = false;       // never shown
    bool disabled = false;     // never works, whoever registers an opener
    const char* shortcut = ""; // key sequence, e.g. "F12"
    const char* reportOrder = ""; // gReportOrder set before the window opens
};

const std::vector<MenuItemDef>& menuTree();

} // namespace shell
