#pragma once
// The menu items a window changes as it runs: their texts, whether they show, and the
// window told before a pull-down opens.
#include <QMenuBar>

class PlatformWindow;

// Calls window->MenuOpening() before any pull-down or submenu of `bar` opens.
void WatchMenuOpening(QMenuBar& bar, PlatformWindow* window);
