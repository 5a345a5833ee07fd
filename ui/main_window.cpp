#include "ui/main_window.h"

#include "model/views.h"
#include "model/wire_object.h"
#include "ui/command_table.h"
#include "ui/commands.h"
#include "ui/windows/face_tree_window.h"
#include "ui/windows/rotation_view_window.h"
#include "ui/windows/tool_palette.h"
#include "ui/windows/vertex_tree_window.h"

namespace {

// Client areas hold the whole picture around the projection's origin (320, 240); the
// windows are tiled so that none hides another on a common screen.
constexpr int kViewWidth = 640;
constexpr int kViewHeight = 480;

}  // namespace

MainWindow::MainWindow() : PlatformWindow(nullptr, "Voxtrel", WindowStyle{true, true}) {
  SetMenu("AMenu");
  SetIcon("AIcon");
  SetClientSize(kViewWidth, kViewHeight);
  SetPosition(20, 40);

  VertexTreeWin = std::make_unique<VertexTreeWindow>(this, "Дерево вершин");
  RotationViewWin = std::make_unique<RotationViewWindow>(this, "Просмотр объекта");
  FaceTreeWin = std::make_unique<FaceTreeWindow>(this, "Дерево граней");
  RotationViewWin->ViewPen = CreatePen(2, kRed);
  RotationViewWin->PrivateCopy.Release();
  PaletteWin = std::make_unique<ToolPalette>(this, "Менюшка");

  VertexTreeWin->SetClientSize(kViewWidth, kViewHeight);
  VertexTreeWin->SetPosition(690, 40);
  FaceTreeWin->SetClientSize(kViewWidth, kViewHeight);
  FaceTreeWin->SetPosition(20, 580);
  RotationViewWin->SetClientSize(kViewWidth, kViewHeight);
  RotationViewWin->SetPosition(690, 580);
  PaletteWin->SetPosition(1360, 40);
}

MainWindow::~MainWindow() = default;

void MainWindow::Paint() {
  std::unique_ptr<DeviceContext> dc = GetDC();
  PaintMainView(CurrentObject, *dc);
  ReleaseDC(dc);
}

bool MainWindow::Command(int id) {
  CommandHandler handler = FindCommandHandler(id);
  if (!handler) return false;
  (this->*handler)();
  return true;
}

void MainWindow::CmRedraw() {
  InvalidateRect(true);
  VertexTreeWin->InvalidateRect(true);
  RotationViewWin->InvalidateRect(true);
  FaceTreeWin->InvalidateRect(true);
  DrawDC = GetDC();
  PaintMainView(CurrentObject, *DrawDC);
  ReleaseDC(DrawDC);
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
