/*
 * Finds menu items by command number and changes them in place, and reports each pull-down's
 * opening to the window. Items are searched for on every call, so a bar replaced by SetMenu needs
 * no bookkeeping here. WatchMenuOpening connects only the menus that exist when it runs, so it
 * must run again for each new bar.
 */
#include "platform/qt/window_menu.h"

#include <QMenu>

#include "platform/qt/text_util.h"
#include "platform/qt/window_impl.h"

namespace {

// Applies the change to every item with this number. Actions without a number read as 0, so
// submenu titles and separators are excluded lest command 0 match them.
template <typename Change>
void ForItems(QMenuBar* bar, int command, Change change) {
  if (!bar) return;
  for (QAction* action : bar->findChildren<QAction*>())
    if (!action->menu() && !action->isSeparator() && action->data().toInt() == command)
      change(action);
}

}  // namespace

void WatchMenuOpening(QMenuBar& bar, PlatformWindow* window) {
  for (QMenu* menu : bar.findChildren<QMenu*>())
    QObject::connect(menu, &QMenu::aboutToShow, menu, [window] { window->MenuOpening(); });
}

void PlatformWindow::SetMenuItemText(int command, std::string_view text) {
  // Qt takes a single '&' as a mnemonic mark, so "A & B" is passed as "A && B".
  const QString shown = ToQString(text).replace(QLatin1Char('&'), QStringLiteral("&&"));
  ForItems(impl().menuBar, command, [&](QAction* a) { a->setText(shown); });
}

void PlatformWindow::ShowMenuItem(int command, bool shown) {
  ForItems(impl().menuBar, command, [&](QAction* a) { a->setVisible(shown); });
  // Each submenu is greyed out while it shows no item.
  if (!impl().menuBar) return;
  for (QMenu* menu : impl().menuBar->findChildren<QMenu*>()) {
    bool any = false;
    for (QAction* a : menu->actions()) any = any || (a->isVisible() && !a->isSeparator());
    menu->menuAction()->setEnabled(any);
  }
}
