#pragma once
// Which program windows are alive, and which one a widget belongs to.
#include <vector>

class PlatformWindow;
class QWidget;

// The program window a widget belongs to, or nullptr (dialogs, boxes, foreign widgets).
PlatformWindow* WindowOfWidget(const QWidget* widget);
// Whether `window` is a live program window.
bool IsLiveWindow(const PlatformWindow* window);
// A number given to `window` when it was registered, never given again; 0 when it is not
// live. A window made where a closed one was has another number.
unsigned long long WindowSerial(const PlatformWindow* window);
// Every live program window, in creation order.
const std::vector<PlatformWindow*>& LiveWindows();

// `frame` is the window's top-level widget, alive until the window is unregistered.
void RegisterWindow(PlatformWindow* window, const QWidget* frame);
void UnregisterWindow(const PlatformWindow* window);
