/*
 * Keeps the live windows in three parallel vectors inside one static object. RegisterWindow
 * appends to all three and UnregisterWindow erases the same index from each, which keeps position
 * i about one window throughout. Lookups compare pointer values and never dereference the window,
 * so a pointer to a destroyed window may be asked about.
 */
#include "platform/qt/window_registry.h"

#include <QWidget>
#include <algorithm>

namespace {
struct Registered {
  std::vector<PlatformWindow*> windows;  // in creation order
  std::vector<const QWidget*> frames;    // the frame of each
  std::vector<unsigned long long> serials;  // the number of each
  // Incremented before use, so the first window gets 1 and 0 stays free to mean not live.
  unsigned long long lastSerial = 0;
};

Registered& Registry() {
  static Registered registry;
  return registry;
}
}  // namespace

PlatformWindow* WindowOfWidget(const QWidget* widget) {
  if (!widget) return nullptr;
  // A dialog is its own top-level widget even when it has a parent, so it matches no registered
  // frame.
  const QWidget* top = widget->window();
  const Registered& r = Registry();
  const auto it = std::find(r.frames.begin(), r.frames.end(), top);
  return it == r.frames.end() ? nullptr : r.windows[it - r.frames.begin()];
}

bool IsLiveWindow(const PlatformWindow* window) {
  const auto& all = Registry().windows;
  return window && std::find(all.begin(), all.end(), window) != all.end();
}

unsigned long long WindowSerial(const PlatformWindow* window) {
  const Registered& r = Registry();
  const auto it = std::find(r.windows.begin(), r.windows.end(), window);
  return window && it != r.windows.end() ? r.serials[it - r.windows.begin()] : 0;
}

// This is the registry's own vector, not a copy: creating or destroying a window while iterating
// over it invalidates the iterators.
const std::vector<PlatformWindow*>& LiveWindows() { return Registry().windows; }

void RegisterWindow(PlatformWindow* window, const QWidget* frame) {
  Registered& r = Registry();
  r.windows.push_back(window);
  r.frames.push_back(frame);
  r.serials.push_back(++r.lastSerial);
}

void UnregisterWindow(const PlatformWindow* window) {
  Registered& r = Registry();
  const auto it = std::find(r.windows.begin(), r.windows.end(), window);
  if (it == r.windows.end()) return;
  // The index is computed from `it`, so the windows vector, whose erase invalidates `it`, goes
  // last.
  r.frames.erase(r.frames.begin() + (it - r.windows.begin()));
  r.serials.erase(r.serials.begin() + (it - r.windows.begin()));
  r.windows.erase(it);
}
