#pragma once
// The frame window: menu, the drawing of CurrentObject, the owner of the four auxiliary
// windows, and the handler of every command.
#include <cstddef>
#include <memory>
#include <optional>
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
  // Closing never asks; unsaved work is kept in the recovery file first.
  bool CanClose() override;
  void Timer(int id) override;
  void MenuOpening() override;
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
  void CmImport();
  void CmExport();
  void CmRecoverUnsaved();
  void CmUndo();
  void CmRedo();
  void CmRotateX();  // the keys x, y and z act as the rotation view's buttons
  void CmRotateY();
  void CmRotateZ();
  // The View menu's view items: every drawing window fitted, or at actual size.
  void CmFitToWindow();
  void CmActualSize();
  // The View menu's line styles (ui/view_style.h): every drawing window repainted in it.
  void CmHiddenShown();
  void CmHiddenDashed();
  void CmHiddenRemoved();
  void CmSharpEdgesOnly();
  // Puts the marks of the line-style items where the current style is.
  void ShowLineStyle();

  // Opens `path` as the open command opens its chosen file when it is an object file
  // (IsObjectFile), and otherwise imports it through the import dialog; used for the file
  // named on the command line, dropped on a window or chosen for import.
  void OpenFile(const std::string& path);
  // Opens the object file at `path` as the open command does, FileName left alone.
  void OpenObjectFile(const std::string& path);
  // Reads the model at `path`, asks for its scale in the import dialog and replaces the
  // object by it; Cancel changes nothing.
  void ImportFile(const std::string& path);
  // A drop on any of the five windows: the first file is opened, the rest are named in a box.
  void FilesDropped(const std::vector<std::string>& paths) override;

  std::unique_ptr<DeviceContext> DrawDC;
  // Draws the object into the main window now, through a device context held in `dc` and
  // released afterwards; nothing is drawn when the window gives no context.
  void DrawMainView(std::unique_ptr<DeviceContext>& dc);
  std::string FileName;  // the whole chosen path, never cut
  std::string ExportName;  // the export dialog's text: its last path, empty at first
  std::size_t ExportType = 0;  // the export dialog's type: the last chosen, Wavefront OBJ at first
  std::size_t ImportType = 0;  // the import dialog's type: the last chosen, all models at first
  // The scale the object's last import applied, which an export of a mesh undoes; 0 for an
  // object that was not imported (New, Open).
  double ImportScale = 0;
  std::unique_ptr<VertexTreeWindow> VertexTreeWin;
  std::unique_ptr<RotationViewWindow> RotationViewWin;
  std::unique_ptr<FaceTreeWindow> FaceTreeWin;
  std::unique_ptr<ToolPalette> PaletteWin;

  // The changes to CurrentObject, for undo and redo (ui/commands/record_change.cpp).
  ObjectHistory History;
  // Enables the undo and redo items as far as there are steps to take.
  void ShowHistoryState();

  // Unsaved work (ui/unsaved_work.cpp). The file the object came from: opened, imported or
  // recovered; empty for a new object.
  std::string ObjectSource;
  // Whether CurrentObject holds anything that differs from what was last opened or saved.
  bool HasUnsavedWork() const;
  // Writes unsaved work to the recovery file, unless it holds that already.
  void KeepUnsavedWork();
  // The object is what its file holds now: after an open, a save and a new object.
  void MarkSaved();
  // After a save: the recovery file this run kept or recovered holds nothing unsaved.
  void DropKeptWork();
  // Enables "Recover unsaved" when there is something to recover.
  void ShowRecoveryState();

  // Recent files (ui/recent_menu.cpp): `path` goes first in the lists, with the type of an
  // object file or of a model.
  void NoteRecent(const std::string& path);
  // The recent files' entries as the lists hold them now, gone files dropped.
  void ShowRecentFiles();
  // Opens entry `index` (0 the most recent) as OpenFile does.
  void OpenRecent(std::size_t index);

 private:
  // Gives the five windows their places and the drawing windows their sizes.
  void Place(const WindowLayout& layout);
  // The main window and the three other drawing windows.
  std::vector<PlatformWindow*> DrawingWindows();

  std::vector<std::string> RecentShown;     // the paths the recent entries show
  ObjectSnapshot SavedState;               // as last opened, saved or created
  std::optional<ObjectSnapshot> KeptState;  // what this run wrote to the recovery file
  bool OwnsRecovery = false;               // the recovery file holds this run's work
};
