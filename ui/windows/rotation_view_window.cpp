#include "ui/windows/rotation_view_window.h"

#include <algorithm>
#include <cstdlib>

#include "model/rotation.h"
#include "model/view_bounds.h"
#include "model/views.h"
#include "ui/commands.h"
#include "ui/detailed_drawing.h"
#include "ui/view_style.h"

// The caption keeps the system's inactive look: Qt cannot portably keep it drawn active.
RotationViewWindow::RotationViewWindow(PlatformWindow* parent, std::string_view caption)
    : PlatformWindow(parent, caption, WindowStyle{.sizingBorder = true, .minMaxBoxes = false}) {
  AddButton(idRotateX, "X-вращение", 0, 0, 90, 40, true);
  AddButton(idRotateY, "Y-вращение", 0, 47, 90, 40, true);
  AddButton(idRotateZ, "Z-вращение", 0, 94, 90, 40, true);
  EnableView();
}

bool RotationViewWindow::DrawingBounds(ViewRect& bounds) const {
  return TurningBounds(PrivateCopy, bounds);
}

void RotationViewWindow::ShowWithCopy() {
  ShowWindow(SW_SHOW);
  // Without an object the view turns an empty one.
  CopyObject(CurrentObject, PrivateCopy);
  if (!PrivateCopy.Valid) PrivateCopy.Create();
  // No repaint: a view that becomes visible paints itself; a visible one keeps its picture.
}

void RotationViewWindow::Rotate(int buttonId) {
  double aX = 0, aY = 0, aZ = 0;
  switch (buttonId) {
    case idRotateX: aX = RotationStep; break;
    case idRotateY: aY = RotationStep; break;
    case idRotateZ: aZ = RotationStep; break;
    default: return;
  }
  PrivateCopy.RotateAll(aX, aY, aZ);
  DrawNow();
}

void RotationViewWindow::DrawNow() {
  DetailedDrawing drawing(*this, PrivateCopy);
  DrawDC = drawing.GetDC();
  InvalidateRect(true);
  // Drawn at once in the fresh context's thin black pen, in the windows' line style; the
  // repaint then draws it in red.
  if (DrawDC) PaintMainView(drawing.Object(), *DrawDC, ViewLineStyle());
  ReleaseDC(DrawDC);
}

void RotationViewWindow::ButtonClicked(int id) { Rotate(id); }

namespace {
// A drag across the view turns the copy about half a turn.
int PixelsPerStep(int viewWidth) {
  const double stepsInHalfTurn = 3.14159265358979 / RotationStep;
  return std::max(4, static_cast<int>(viewWidth / stepsInHalfTurn));
}
}  // namespace

// Dragging right turns +Z and dragging down +X, as the buttons do: the side nearest the
// viewer follows the mouse. Steps piled up by a fast move are drawn once.
bool RotationViewWindow::Mouse(MouseMessage message, int x, int y) {
  switch (message) {
    case MouseMessage::LeftDown:
      dragging_ = true;
      dragX_ = x;
      dragY_ = y;
      return true;
    case MouseMessage::LeftUp:
      dragging_ = false;
      return true;
    case MouseMessage::Move: {
      if (!dragging_) return false;
      const int step = PixelsPerStep(ClientWidth());
      const int stepsZ = (x - dragX_) / step, stepsX = (y - dragY_) / step;
      if (stepsZ == 0 && stepsX == 0) return true;
      dragX_ += stepsZ * step;
      dragY_ += stepsX * step;
      Turn(stepsX, stepsZ);
      return true;
    }
  }
  return false;
}

void RotationViewWindow::Turn(int stepsX, int stepsZ) {
  for (int i = 0; i < std::abs(stepsZ); ++i)
    PrivateCopy.RotateAll(0, 0, stepsZ > 0 ? RotationStep : -RotationStep);
  for (int i = 0; i < std::abs(stepsX); ++i)
    PrivateCopy.RotateAll(stepsX > 0 ? RotationStep : -RotationStep, 0, 0);
  DrawNow();
}

void RotationViewWindow::Paint() {
  DetailedDrawing drawing(*this, PrivateCopy);
  DrawDC = drawing.GetDC();
  if (!DrawDC) return;
  PaintRotationView(drawing.Object(), *DrawDC, ViewPen, ViewLineStyle());
  ReleaseDC(DrawDC);
}

bool RotationViewWindow::CanClose() {
  ShowWindow(SW_HIDE);
  PrivateCopy.Release();
  return false;
}
