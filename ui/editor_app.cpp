#include "ui/editor_app.h"

#include "model/wire_object.h"
#include "ui/windows/face_tree_window.h"
#include "ui/windows/rotation_view_window.h"
#include "ui/windows/tool_palette.h"
#include "ui/windows/vertex_tree_window.h"

EditorApp::EditorApp(int& argc, char** argv) : Platform(argc, argv) {
  CurrentObject.Release();  // nothing to edit or draw until a new object or an open
  MainWin = std::make_unique<MainWindow>();
  // The main window is on screen first, so that the window manager knows it as the owner
  // of the others, and is activated last, so that it is the active window after start.
  MainWin->Create();
  MainWin->VertexTreeWin->Create();
  MainWin->RotationViewWin->Create();
  MainWin->FaceTreeWin->Create();
  MainWin->PaletteWin->Create();
  MainWin->ShowWindow(SW_SHOW);
  Platform.LoadAccelerators("RotAcc", MainWin.get());
  Platform.CloseOnTermination(MainWin.get());
}

EditorApp::~EditorApp() = default;

int EditorApp::Run() { return Platform.Run(); }

void EditorApp::OpenWhenRunning(const std::string& path) {
  Platform.CallWhenRunning([this, path] { MainWin->OpenFile(path); });
}
