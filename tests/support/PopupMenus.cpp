/*
 * Helpers for popup menu tests: close open menus, count desktop windows that accept clicks, and
 * list a menu's items.
 */
#include "support/PopupMenus.h"

#include "support/MessagePump.h"

namespace testing_support
{
bool closeOpenMenus()
{
    const bool wasOpen = juce::PopupMenu::dismissAllActiveMenus();
    // Pumps the queued messages so the dismissed menu's result callback has run before this
    // returns.
    runPendingMessages();
    return wasOpen;
}

int countClickableWindows()
{
    auto& desktop = juce::Desktop::getInstance();
    int count = 0;
    for (int i = 0; i < desktop.getNumComponents(); ++i)
    {
        bool clickable = false, childrenClickable = false;
        desktop.getComponent(i)->getInterceptsMouseClicks(clickable, childrenClickable);
        // Only the window's own click flag counts; its children's flag is ignored.
        count += clickable ? 1 : 0;
    }
    return count;
}

std::vector<juce::PopupMenu::Item> itemsOf(const juce::PopupMenu& menu)
{
    std::vector<juce::PopupMenu::Item> items;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
        items.push_back(it.getItem());
    return items;
}
} // namespace testing_support
