#include "platform/qt/menu_builder.h"

#include <QActionGroup>
#include <QMenu>
#include <string>

#include "platform/qt/text_util.h"

namespace {

bool ParseCommand(const std::string& cell, int& command) {
  const std::optional<int> number = CellNumber(cell);
  if (number) command = *number;
  return number.has_value();
}

}  // namespace

QMenuBar* BuildMenuBar(const std::vector<ResourceRow>& rows, QWidget* parent,
                       const std::function<void(int)>& onCommand) {
  auto* bar = new QMenuBar(parent);
  bar->setNativeMenuBar(false);  // inside the window, the same on every desktop
  std::vector<QMenu*> open;      // the pull-downs being filled, innermost last
  const auto addAction = [&](QAction* action) {
    if (open.empty()) bar->addAction(action);
    else open.back()->addAction(action);
  };
  QActionGroup* radios = nullptr;  // the radio items in a row, while the row goes on
  for (const ResourceRow& row : rows) {
    const std::string& kind = row[0];
    if (kind != "radio") radios = nullptr;
    if (kind == "popup" && row.size() >= 3) {
      QWidget* menuParent = open.empty() ? static_cast<QWidget*>(bar) : open.back();
      auto* menu = new QMenu(LiteralMnemonicText(row[2]), menuParent);
      addAction(menu->menuAction());
      open.push_back(menu);
    } else if (kind == "end") {
      if (!open.empty()) open.pop_back();
    } else if (kind == "separator") {
      if (!open.empty()) open.back()->addSeparator();
      else bar->addSeparator();
    } else if ((kind == "item" || kind == "radio" || kind == "check") && row.size() >= 3) {
      int command = 0;
      if (!ParseCommand(row[1], command)) continue;
      // A key after a tab shows in the menu's key column. The key table, not the action,
      // turns it into the command, so the action has no shortcut of its own.
      QString text = LiteralMnemonicText(row[2]);
      if (row.size() >= 4 && !row[3].empty()) text += QLatin1Char('\t') + ToQString(row[3]);
      auto* action = new QAction(text, bar);
      action->setData(command);
      if (kind != "item") action->setCheckable(true);
      if (kind == "radio") {
        if (!radios) radios = new QActionGroup(bar);
        radios->addAction(action);
      }
      QObject::connect(action, &QAction::triggered, bar, [onCommand, command] { onCommand(command); });
      addAction(action);
    }
  }
  return bar;
}

void CheckMenuCommand(QMenuBar& bar, int command, bool checked) {
  for (QAction* action : bar.findChildren<QAction*>())
    if (action->isCheckable() && action->data().toInt() == command) action->setChecked(checked);
}

void EnableMenuCommand(QMenuBar& bar, int command, bool enabled) {
  for (QAction* action : bar.findChildren<QAction*>())
    if (!action->menu() && !action->isSeparator() && action->data().toInt() == command)
      action->setEnabled(enabled);
}
