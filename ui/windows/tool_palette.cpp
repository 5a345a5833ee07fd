#include "ui/windows/tool_palette.h"

#include <cstddef>
#include <string>
#include <vector>

#include "platform/resource.h"

namespace {
constexpr int kButtonWidth = 60;
constexpr int kButtonHeight = 40;
constexpr int kColumnStep = 61;  // neighbouring buttons stand 1 pixel apart
constexpr int kRowStep = 41;
constexpr int kRows = 5;
constexpr int kClientWidth = 121;  // exactly the extent of the two columns of five
constexpr int kClientHeight = 204;

// The full name of a command: its item in the menu, without the dots of an item that opens
// a dialog. Each caption abbreviates that item.
std::string CommandName(const std::vector<ResourceRow>& menu, int command) {
  for (const ResourceRow& row : menu) {
    if (row.size() < 3 || row[0] != "item" || CellNumber(row[1]) != command) continue;
    std::string name = row[2];
    while (!name.empty() && name.back() == '.') name.pop_back();
    return name;
  }
  return {};
}
}  // namespace

// The caption keeps the system's inactive look: Qt cannot portably keep it drawn active.
ToolPalette::ToolPalette(PlatformWindow* parent, std::string_view caption)
    : PlatformWindow(parent, caption, WindowStyle{.sizingBorder = false, .minMaxBoxes = false}) {
  // Rows of palette.tsv: caption, command number. A button's id is its command number; its
  // tooltip names the command in full.
  const std::vector<ResourceRow> menu = LoadTable("menus/AMenu.tsv");
  int entry = 0;
  for (const ResourceRow& row : LoadTable("palette.tsv")) {
    if (row.size() < 2) continue;
    const int command = CellNumber(row[1]).value_or(0);
    if (command <= 0) continue;
    AddButton(command, row[0], kColumnStep * (entry / kRows), kRowStep * (entry % kRows),
              kButtonWidth, kButtonHeight, true);
    SetToolTip(command, CommandName(menu, command));
    ++entry;
  }
  SetFixedClientSize(kClientWidth, kClientHeight);
}

bool ToolPalette::CanClose() {
  ShowWindow(SW_HIDE);
  return false;
}

// The command runs to its end, dialogs included, before the click handler returns.
void ToolPalette::ButtonClicked(int id) {
  if (PlatformWindow* main = Owner()) main->SendCommand(id);
}
