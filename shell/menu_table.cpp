#include "shell/menu_table.h"

namespace {

std::string_view OnOff(int value) { return value != 0 ? "ON " : "OFF"; }

}  // namespace

std::string MenuBarText(MenuId id, int gridOn, int gridLabelsOn, int gridAuto)
{
    if (id != MenuId::Grid) return std::string(FindMenu(id).text);
    std::string text = "GRID: -Status[ ";
    text += OnOff(gridOn);
    text += " ] -Labels[ ";
    text += OnOff(gridLabelsOn);
    text += " ] -Define[ ";
    text += gridAuto != 0 ? "Automatically" : " by User     ";
    text += " ]  Spacing  Update!";
    return text;
}
