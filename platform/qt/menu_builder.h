#pragma once
// Menu bars from menu tables: popup<TAB>-<TAB>text ... end, item<TAB>command<TAB>text with
// an optional fourth cell naming the item's key, separator. Every action carries its
// command number as data.
#include <QMenuBar>
#include <functional>
#include <vector>

#include "platform/resource.h"

QMenuBar* BuildMenuBar(const std::vector<ResourceRow>& rows, QWidget* parent,
                       const std::function<void(int)>& onCommand);

// Enables or greys out every item of `bar` that sends `command`.
void EnableMenuCommand(QMenuBar& bar, int command, bool enabled);
