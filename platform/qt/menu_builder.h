#pragma once
// Menu bars from menu tables: popup<TAB>-<TAB>text ... end, item<TAB>command<TAB>text,
// separator. Every action carries its command number as data.
#include <QMenuBar>
#include <functional>
#include <vector>

#include "platform/resource.h"

QMenuBar* BuildMenuBar(const std::vector<ResourceRow>& rows, QWidget* parent,
                       const std::function<void(int)>& onCommand);
