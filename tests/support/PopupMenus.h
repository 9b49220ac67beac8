#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace testing_support
{
// Closes any popup menu still open and lets its result callback run; true when one was open.
// Call it straight after the action that may open a menu: without a window manager the menu
// window never gets the focus, and a menu closes itself on its first timer tick when it notices.
bool closeOpenMenus();

// The windows on the desktop that a user can click: menus, dialogs, editors. Windows gives menus and
// dialogs drop shadows that are desktop windows of their own, which clicks pass through.
int countClickableWindows();

// The items of a menu level in order (sub-menus not expanded).
std::vector<juce::PopupMenu::Item> itemsOf(const juce::PopupMenu& menu);
} // namespace testing_support
