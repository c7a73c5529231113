/*
 * Composes the grid and features texts from the switches at each call and copies the other menus'
 * texts from the table.
 */
#include "shell/menu_table.h"

#include <utility>

namespace {

// Both words take three characters, so whatever follows a switch keeps its column.
std::string_view OnOff(bool on) { return on ? "ON " : "OFF"; }

}  // namespace

namespace {

std::string GridText(const MenuSwitches& on)
{
    std::string text = "GRID: -Status[ ";
    text += OnOff(on.gridOn);
    text += " ] -Labels[ ";
    text += OnOff(on.gridLabelsOn);
    text += " ] -Define[ ";
    // Both phrases are padded to 13 characters for the same reason.
    text += on.gridAuto ? "Automatically" : " by User     ";
    text += " ]  Spacing  Update!";
    return text;
}

// Within the bar's 80 columns the switch of the D key is called Detail.
std::string FeaturesText(const MenuSwitches& on)
{
    const std::pair<std::string_view, bool> items[] = {
        {"Mountains", on.mountainsOn}, {"Cities", on.citiesOn}, {"Night_side", on.nightSideOn},
        {"Detail", on.liveDetail},     {"Names", on.namesOn},
    };
    std::string text = " Features:";
    // An item takes its label's length plus 6, which must match the table's widths: Mountains is 9
    // + 6 = 15.
    for (const auto& [label, state] : items) {
        text += " ";
        text += label;
        text += "[";
        text += OnOff(state);
        text += "]";
    }
    return text;
}

}  // namespace

std::string MenuBarText(MenuId id, const MenuSwitches& on)
{
    if (id == MenuId::Grid) return GridText(on);
    if (id == MenuId::Features) return FeaturesText(on);
    return std::string(FindMenu(id).text);
}
