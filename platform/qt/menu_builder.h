#pragma once
// Menu bars from menu tables: popup<TAB>-<TAB>text ... end, item<TAB>command<TAB>text with
// an optional fourth cell naming the item's key, separator; radio and check rows, like item,
// for items that show a mark, the radio items in a row of one menu a group of which one is
// marked. Every action carries its command number as data.
#include <QMenuBar>
#include <functional>
#include <vector>

#include "platform/resource.h"

QMenuBar* BuildMenuBar(const std::vector<ResourceRow>& rows, QWidget* parent,
                       const std::function<void(int)>& onCommand);

// Enables or greys out every item of `bar` that sends `command`.
void EnableMenuCommand(QMenuBar& bar, int command, bool enabled);
// Marks or unmarks every radio or check item of `bar` that sends `command`.
void CheckMenuCommand(QMenuBar& bar, int command, bool checked);
