#pragma once
// The application object: starts the program, runs the message loop, ends it.
#include <memory>
#include <string>

#include "ui/main_window.h"
#include "platform/application.h"

class EditorApp {
 public:
  // Constructs and creates the main window with its four auxiliary windows, all visible,
  // and loads the key table "RotAcc".
  EditorApp(int& argc, char** argv);
  ~EditorApp();
  int Run();
  // Opens `path` once the message loop runs, so that the windows are up while it is read.
  void OpenWhenRunning(const std::string& path);

  const std::string Name = "Voxtrel";
  MainWindow& Main() { return *MainWin; }

 private:
  PlatformApplication Platform;
  std::unique_ptr<MainWindow> MainWin;
};
