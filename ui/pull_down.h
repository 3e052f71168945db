#pragma once
// A pull-down menu: a framed list of entries with one highlighted, each row a
// label and what choosing it gives.
#include <cstddef>
#include <optional>
#include <vector>

#include "data/colour_scheme.h"
#include "machine/machine.h"
#include "text/cp437.h"

// How a pull-down was left: with an entry (Enter or its hot letter), the
// left or right arrow (only where the menu allows them), or Esc.
enum class MenuExit { Entry, Left, Right, Esc };

// One entry. The label marks its hot letter between tildes ("~E~ingeben"),
// which typed in either case chooses the entry at once; all labels of a menu
// are equally wide without their tildes.
template <typename Choice>
struct MenuItem {
    Text label;
    Choice choice;
};

// The window of a pull-down.
struct MenuFrame {
    Text title{};  // may be empty; a wider title widens the window
    int top = 1, left = 1;
    ColourPair colours{};
    bool left_right = false;  // the left and right arrows leave the menu
    Frame frame = Frame::Mixed;
    Shadow shadow = Shadow::Right;
};

template <typename Choice>
struct PullDown {
    MenuFrame frame;
    std::vector<MenuItem<Choice>> items;
};

template <typename Choice>
struct MenuChoice {
    MenuExit exit = MenuExit::Esc;
    std::optional<Choice> choice;  // set when an entry was chosen

    bool operator==(const MenuChoice&) const = default;
};

// The labels' menu until it is left; the index of the chosen entry.
struct MenuIndex {
    MenuExit exit = MenuExit::Esc;
    std::size_t entry = 0;
};
MenuIndex pull_down_index(Machine& machine, const MenuFrame& frame, const std::vector<Text>& labels);

template <typename Choice>
MenuChoice<Choice> pull_down(Machine& machine, const PullDown<Choice>& menu) {
    std::vector<Text> labels;
    for (const MenuItem<Choice>& item : menu.items) labels.push_back(item.label);
    MenuIndex left = pull_down_index(machine, menu.frame, labels);
    if (left.exit != MenuExit::Entry) return {left.exit, std::nullopt};
    return {MenuExit::Entry, menu.items[left.entry].choice};
}

// The chosen entry's choice; nothing when the menu was left without one.
template <typename Choice>
std::optional<Choice> choose(Machine& machine, const PullDown<Choice>& menu) {
    return pull_down(machine, menu).choice;
}
