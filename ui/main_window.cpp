/*
 * Builds the frame window with its four auxiliary windows, places them, and routes menu commands
 * to their handlers. Command ids reach Command, which opens a recent file or calls the member
 * function that the command table gives. The drawing handlers work on the windows listed by
 * DrawingWindows, and the main window's own picture goes through DrawMainView both on a paint and
 * on a redraw command.
 */
#include "ui/main_window.h"

#include "model/view_bounds.h"
#include "model/views.h"
#include "model/wire_object.h"
#include "ui/command_table.h"
#include "ui/detailed_drawing.h"
#include "ui/commands.h"
#include "ui/window_placement.h"
#include "ui/windows/face_tree_window.h"
#include "ui/windows/rotation_view_window.h"
#include "ui/windows/tool_palette.h"
#include "ui/windows/vertex_tree_window.h"
#include "ui/view_style.h"

MainWindow::MainWindow() : PlatformWindow(nullptr, "Voxtrel", WindowStyle{true, true}) {
  // The menu is loaded first because the Show calls after it set the state of its items.
  SetMenu("AMenu");
  ShowHistoryState();
  ShowLineStyle();
  ShowRecoveryState();
  SetTimer(idKeepTimer, kKeepIntervalMs);
  ShowRecentFiles();
  SetIcon("AIcon");
  EnableView();
  VertexTreeWin = std::make_unique<VertexTreeWindow>(this, "Дерево вершин");
  RotationViewWin = std::make_unique<RotationViewWindow>(this, "Просмотр объекта");
  FaceTreeWin = std::make_unique<FaceTreeWindow>(this, "Дерево граней");
  RotationViewWin->ViewPen = kRotationViewPen;
  RotationViewWin->PrivateCopy.Release();
  PaletteWin = std::make_unique<ToolPalette>(this, "Менюшка");

  // Comes last: Place dereferences all four auxiliary windows, and the layout needs the palette's
  // client size.
  Place(PlaceWindows(AvailableScreenArea(), ExpectedFrameMargins(), MenuBarHeight(),
                     PaletteWin->ClientWidth(), PaletteWin->ClientHeight()));
}

void MainWindow::Place(const WindowLayout& layout) {
  const auto put = [](PlatformWindow& window, const WindowPlace& place, bool sized) {
    if (sized) window.SetClientSize(place.clientWidth, place.clientHeight);
    window.SetPosition(place.x, place.y);
  };
  put(*this, layout.main, true);
  put(*VertexTreeWin, layout.vertexTree, true);
  put(*RotationViewWin, layout.rotationView, true);
  put(*FaceTreeWin, layout.faceTree, true);
  // The palette keeps the client size it already has; only its position is set.
  put(*PaletteWin, layout.palette, false);
  if (layout.fitted)
    for (PlatformWindow* window : DrawingWindows()) window->FitView();
}

std::vector<PlatformWindow*> MainWindow::DrawingWindows() {
  // The palette is left out, as it shows no object to fit, scale or repaint.
  return {this, VertexTreeWin.get(), RotationViewWin.get(), FaceTreeWin.get()};
}

bool MainWindow::DrawingBounds(ViewRect& bounds) const {
  return FacesBounds(CurrentObject, bounds);
}

void MainWindow::CmFitToWindow() {
  for (PlatformWindow* window : DrawingWindows()) window->FitView();
}

void MainWindow::CmActualSize() {
  for (PlatformWindow* window : DrawingWindows()) window->ActualSizeView();
}

// Defined here, where the auxiliary window classes are complete; the header only forward-declares
// them, and unique_ptr cannot delete an incomplete type.
MainWindow::~MainWindow() = default;

void MainWindow::Paint() {
  std::unique_ptr<DeviceContext> dc;
  DrawMainView(dc);
}

void MainWindow::DrawMainView(std::unique_ptr<DeviceContext>& dc) {
  // The object and the context must come from the same DetailedDrawing: zoomed in, the object is a
  // scaled copy that only this context's view shows at the right size.
  DetailedDrawing drawing(*this, CurrentObject);
  dc = drawing.GetDC();
  if (dc) PaintMainView(drawing.Object(), *dc, ViewLineStyle());
  ReleaseDC(dc);
}

bool MainWindow::Command(int id) {
  // Recent entries have a range of ids instead of table handlers: cmRecentFirst + 2 opens index 2,
  // the third entry.
  if (id >= cmRecentFirst && id <= cmRecentLast) {
    OpenRecent(static_cast<std::size_t>(id - cmRecentFirst));
    return true;
  }
  CommandHandler handler = FindCommandHandler(id);
  if (!handler) return false;
  (this->*handler)();
  return true;
}

void MainWindow::CmRedraw() {
  for (PlatformWindow* window : DrawingWindows()) window->InvalidateRect(true);
  // The main window is also drawn at once, without waiting for the repaint requested above.
  DrawMainView(DrawDC);
}

void MainWindow::CmVertexTreeShow() { VertexTreeWin->ShowWindow(SW_SHOW); }
void MainWindow::CmVertexTreeHide() { VertexTreeWin->ShowWindow(SW_HIDE); }
void MainWindow::CmFaceTreeShow() { FaceTreeWin->ShowWindow(SW_SHOW); }
void MainWindow::CmFaceTreeHide() { FaceTreeWin->ShowWindow(SW_HIDE); }
void MainWindow::CmPaletteShow() { PaletteWin->ShowWindow(SW_SHOW); }
void MainWindow::CmPaletteHide() { PaletteWin->ShowWindow(SW_HIDE); }

void MainWindow::CmRotationViewShow() { RotationViewWin->ShowWithCopy(); }
void MainWindow::CmRotateX() { RotationViewWin->Rotate(idRotateX); }
void MainWindow::CmRotateY() { RotationViewWin->Rotate(idRotateY); }
void MainWindow::CmRotateZ() { RotationViewWin->Rotate(idRotateZ); }

void MainWindow::CmExit() { Close(); }
