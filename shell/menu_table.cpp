#include "shell/menu_table.h"

namespace {

std::string_view OnOff(bool on) { return on ? "ON " : "OFF"; }

}  // namespace

std::string MenuBarText(MenuId id, bool gridOn, bool gridLabelsOn, bool gridAuto)
{
    if (id != MenuId::Grid) return std::string(FindMenu(id).text);
    std::string text = "GRID: -Status[ ";
    text += OnOff(gridOn);
    text += " ] -Labels[ ";
    text += OnOff(gridLabelsOn);
    text += " ] -Define[ ";
    text += gridAuto ? "Automatically" : " by User     ";
    text += " ]  Spacing  Update!";
    return text;
}
