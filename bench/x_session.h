#pragma once
// An X server of its own (Xvfb on a free display) with a window manager (openbox), started for
// a benchmark and ended with it, by process id.
#include <string>

#include "spawn.h"

class XSession {
 public:
  // Whether Xvfb and openbox are installed.
  static bool Available();

  XSession() = default;
  XSession(const XSession&) = delete;
  XSession& operator=(const XSession&) = delete;
  ~XSession();

  // Starts both and waits until the window manager manages the screen; false, with the
  // reason in `error`, when that has not happened within the timeouts.
  bool Start(std::string& error);

  // ":N", the display to give clients.
  const std::string& Display() const { return display_; }

 private:
  Child server_, manager_;
  std::string display_;
};
