#include "support/PopupMenus.h"

#include "support/MessagePump.h"

namespace testing_support
{
bool closeOpenMenus()
{
    const bool wasOpen = juce::PopupMenu::dismissAllActiveMenus();
    runPendingMessages();
    return wasOpen;
}

std::vector<juce::PopupMenu::Item> itemsOf(const juce::PopupMenu& menu)
{
    std::vector<juce::PopupMenu::Item> items;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
        items.push_back(it.getItem());
    return items;
}
} // namespace testing_support
