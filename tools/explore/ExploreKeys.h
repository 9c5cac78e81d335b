#pragma once
// explore's mouse and keys, written once: --help prints them as a table, the
// help on screen draws them, and the documentation lists the same rows.

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

struct KeyAction {
    std::string_view Keys;
    std::string_view Action;
};

inline constexpr std::array<KeyAction, 23> ExploreKeys{{
    {"wheel", "zoom in or out by two about the point under the pointer"},
    {"+, =, keypad +, PageUp", "zoom in by two about the centre"},
    {"-, keypad -, PageDown", "zoom out by two about the centre"},
    {"right drag, Shift+drag", "zoom to the box drawn, its centre the view's centre"},
    {"right click", "zoom out by two about the pointer"},
    {"drag, arrow keys", "move the picture"},
    {"Backspace", "back to the view before"},
    {"R", "the program's own view"},
    {"Tab, Shift+Tab", "the next or the previous program"},
    {"1 to 9, 0", "the first ten programs in the order of snapshot --list"},
    {"P", "plasma"},
    {"N", "plasma: a new cloud, from the next seed of its generator"},
    {"Space", "pause or resume the colour cycling"},
    {"[ and ]", "cycle the colours slower or faster"},
    {", and .", "halve or double the step cap (2 to 65535)"},
    {"K", "the next colour scheme: ramp, fire, ice, grey, stretch"},
    {"F", "draw at the window's own resolution, or back at 320x200"},
    {"H, F1, ?", "show or hide the help on screen"},
    {"I", "show or hide the status line: the program, centre, width and zoom"},
    {"S", "save the view as PROGRAM-CORNERS.png here, never replacing a file"},
    {"C", "copy the view's line to the clipboard and print it"},
    {"F11, Alt+Enter", "fullscreen"},
    {"Esc, Q", "quit, after finishing a save asked for (Esc first closes the help)"},
}};

// The rows as --help prints them: two spaces, the keys padded to one column,
// two spaces at least, the action; a line each.
inline std::string KeysTable() {
    std::size_t column = 0;
    for (const KeyAction& key : ExploreKeys) column = std::max(column, key.Keys.size());
    std::string table;
    for (const KeyAction& key : ExploreKeys) {
        table += "  ";
        table += key.Keys;
        table.append(column + 2 - key.Keys.size(), ' ');
        table += key.Action;
        table += '\n';
    }
    return table;
}
