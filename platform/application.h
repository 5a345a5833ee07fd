#pragma once
// The application: the window system connection, the message loop and the key table.
#include <functional>
#include <memory>
#include <string_view>

class PlatformWindow;

class PlatformApplication {
 public:
  // Connects to the window system and installs the real modal services.
  PlatformApplication(int& argc, char** argv);
  ~PlatformApplication();
  PlatformApplication(const PlatformApplication&) = delete;
  PlatformApplication& operator=(const PlatformApplication&) = delete;

  // Loads a key table; its keys become commands sent to `target`, from any of the
  // program's non-modal windows, and are never delivered as characters.
  void LoadAccelerators(std::string_view resourceName, PlatformWindow* target);
  // SIGTERM, SIGHUP and SIGINT close `window` as its close box does; the end of the desktop
  // session runs its close query.
  void CloseOnTermination(PlatformWindow* window);
  // Runs the message loop until the main window closes; returns the exit code.
  int Run();
  // Calls `work` from the message loop once it runs.
  void CallWhenRunning(std::function<void()> work);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
