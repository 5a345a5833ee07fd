#pragma once
// The frame window: menu, the drawing of CurrentObject, the owner of the four auxiliary
// windows, and the handler of every command.
#include <memory>
#include <string>
#include <vector>

#include "model/history.h"
#include "platform/device_context.h"
#include "platform/window.h"

class VertexTreeWindow;
class RotationViewWindow;
class FaceTreeWindow;
class ToolPalette;
struct WindowLayout;

class MainWindow : public PlatformWindow {
 public:
  MainWindow();
  ~MainWindow() override;

  void Paint() override;
  bool CanClose() override { return true; }  // closing never asks
  bool Command(int id) override;              // runs the handler bound in the command table
  bool Mouse(MouseMessage, int, int) override { return true; }  // swallowed, no effect
  bool DrawingBounds(ViewRect& bounds) const override;

  // Command handlers, one per entry of resources/commands.tsv.
  void CmOpen();
  void CmSave();
  void CmAbout();
  void CmNewObject();
  void CmAddVertex();
  void CmAddFace();
  void CmVertexTreeShow();
  void CmVertexTreeHide();
  void CmRotationViewShow();
  void CmRedraw();
  void CmDeleteVertex();
  void CmDeleteFace();
  void CmProperties();
  void CmAddVertexRelative();
  void CmRedefineVertex();
  void CmRedefineFace();
  void CmFaceTreeShow();
  void CmFaceTreeHide();
  void CmPaletteShow();
  void CmPaletteHide();
  void CmExit();
  void CmUndo();
  void CmRedo();
  void CmRotateX();  // the keys x, y and z act as the rotation view's buttons
  void CmRotateY();
  void CmRotateZ();
  // The View menu's view items: every drawing window fitted, or at actual size.
  void CmFitToWindow();
  void CmActualSize();

  // Opens `path` as the open command opens its chosen file, importing it when it is not an
  // object file (.wox); used for the file named on the command line.
  void OpenFile(const std::string& path);

  std::unique_ptr<DeviceContext> DrawDC;
  std::string FileName;  // the whole chosen path, never cut
  std::unique_ptr<VertexTreeWindow> VertexTreeWin;
  std::unique_ptr<RotationViewWindow> RotationViewWin;
  std::unique_ptr<FaceTreeWindow> FaceTreeWin;
  std::unique_ptr<ToolPalette> PaletteWin;

  // The changes to CurrentObject, for undo and redo (ui/commands/record_change.cpp).
  ObjectHistory History;
  // Enables the undo and redo items as far as there are steps to take.
  void ShowHistoryState();

 private:
  // Gives the five windows their places and the drawing windows their sizes.
  void Place(const WindowLayout& layout);
  // The main window and the three other drawing windows.
  std::vector<PlatformWindow*> DrawingWindows();
};
