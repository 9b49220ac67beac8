#pragma once

// Item IDs of the preset menu. Entries 0 .. 999 of the preset list take IDs 1 .. 1000 and the two
// commands keep 1001 and 1002 whatever the list's length; entries from 1000 on continue at 1003, so
// a list of any length never collides with the commands.
namespace PresetMenuIds
{
inline constexpr int savePreset = 1001;
inline constexpr int deletePreset = 1002;
inline constexpr int entriesBeforeCommands = 1000;

constexpr int itemIdForEntry(int entryIndex)
{
    return entryIndex < entriesBeforeCommands ? entryIndex + 1 : entryIndex + 3;
}

// The list entry an item ID stands for, or -1 for a command, a dismissal or anything else.
constexpr int entryForItemId(int itemId)
{
    if (itemId >= 1 && itemId <= entriesBeforeCommands)
        return itemId - 1;
    if (itemId > deletePreset)
        return itemId - 3;
    return -1;
}
} // namespace PresetMenuIds
