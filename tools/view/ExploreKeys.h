#pragma once
// explore's mouse and keys, written once: what each key does on both faces,
// and the rows --help prints, the help on screen draws and the documentation
// lists.

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>

#include "tools/view/Explorer.h"

// A key by the name a browser gives it (KeyboardEvent.key; a letter in
// lower case), "Shift+" before it where Shift changes what it does. The
// window names its keys the same way.
struct KeyBinding {
    std::string_view Key;
    Act What;
    int Program = 0;  // for Act::Program
};

inline constexpr std::array<KeyBinding, 39> ExploreKeyBindings{{
    {"+", Act::ZoomInAtCentre},   {"=", Act::ZoomInAtCentre},     {"PageUp", Act::ZoomInAtCentre},
    {"-", Act::ZoomOutAtCentre},  {"_", Act::ZoomOutAtCentre},    {"PageDown", Act::ZoomOutAtCentre},
    {"ArrowLeft", Act::PanLeft},  {"ArrowRight", Act::PanRight},  {"ArrowUp", Act::PanUp},
    {"ArrowDown", Act::PanDown},  {"Backspace", Act::Back},       {"r", Act::OwnView},
    {"Tab", Act::NextProgram},    {"Shift+Tab", Act::PreviousProgram},
    {"1", Act::Program, 0},       {"2", Act::Program, 1},         {"3", Act::Program, 2},
    {"4", Act::Program, 3},       {"5", Act::Program, 4},         {"6", Act::Program, 5},
    {"7", Act::Program, 6},       {"8", Act::Program, 7},         {"9", Act::Program, 8},
    {"0", Act::Program, 9},       {"p", Act::Plasma},             {"n", Act::NextCloud},
    {" ", Act::PauseColours},     {"[", Act::SlowerColours},      {"]", Act::FasterColours},
    {",", Act::LowerCap},         {".", Act::RaiseCap},           {"k", Act::NextScheme},
    {"f", Act::OwnResolution},    {"h", Act::Help},               {"F1", Act::Help},
    {"?", Act::Help},             {"i", Act::Status},             {"s", Act::Save},
    {"c", Act::Copy},
}};

// Keys that toggle or ask for something act once however long they are held.
constexpr bool ActsOnce(Act act) {
    return act == Act::Help || act == Act::Status || act == Act::PauseColours || act == Act::Save || act == Act::Copy ||
           act == Act::OwnResolution || act == Act::Fullscreen;
}

// What the key does, Shift held or not; nothing for a key of no act (the
// face's own: F11, Esc and Q).
inline std::optional<Action> ActionOfKey(std::string_view key, bool shift) {
    std::string name(key);
    if (name.size() == 1) name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    for (const std::string& tried : {shift ? "Shift+" + name : name, name}) {
        for (const KeyBinding& binding : ExploreKeyBindings) {
            if (binding.Key == tried) return Action{binding.What, binding.Program};
        }
    }
    return std::nullopt;
}

// A row of the help: the keys, what they do, and on which faces; the page
// says some in its own words.
enum class Faces : std::uint8_t { Both, WindowOnly };

struct KeyAction {
    std::string_view Keys;
    std::string_view Action;
    Faces On = Faces::Both;
    std::string_view OnPage = {};  // the page's words where they differ
};

inline constexpr std::array<KeyAction, 23> ExploreKeys{{
    {"wheel", "zoom in or out by two about the point under the pointer", Faces::WindowOnly},
    {"+, =, keypad +, PageUp", "zoom in by two about the centre"},
    {"-, keypad -, PageDown", "zoom out by two about the centre"},
    {"right drag, Shift+drag", "zoom to the box drawn, its centre the view's centre", Faces::WindowOnly},
    {"right click", "zoom out by two about the pointer", Faces::WindowOnly},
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
    {"F", "draw at the window's own resolution, or back at 320x200", Faces::WindowOnly},
    {"H, F1, ?", "show or hide the help on screen", Faces::Both, "show or hide these keys"},
    {"I", "show or hide the status line: the program, centre, width and zoom", Faces::WindowOnly},
    {"S", "save the view as PROGRAM-CORNERS.png here, never replacing a file", Faces::Both, "save the view as an indexed PNG"},
    {"C", "copy the view's line to the clipboard and print it", Faces::Both, "copy the link to the picture shown"},
    {"F11, Alt+Enter", "fullscreen", Faces::WindowOnly},
    {"Esc, Q", "quit, after finishing a save asked for (Esc first closes the help)", Faces::WindowOnly},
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

// The page's rows: the keys, a tab, what they do; a line each.
inline std::string PageKeysTable() {
    std::string table;
    for (const KeyAction& key : ExploreKeys) {
        if (key.On != Faces::Both) continue;
        table += key.Keys;
        table += '\t';
        table += key.OnPage.empty() ? key.Action : key.OnPage;
        table += '\n';
    }
    return table;
}
