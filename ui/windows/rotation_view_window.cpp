#include "ui/windows/rotation_view_window.h"

#include <algorithm>

#include "model/rotation.h"
#include "model/views.h"
#include "ui/commands.h"

// The caption keeps the system's inactive look: Qt cannot portably keep it drawn active.
RotationViewWindow::RotationViewWindow(PlatformWindow* parent, std::string_view caption)
    : PlatformWindow(parent, caption, WindowStyle{.sizingBorder = true, .minMaxBoxes = false}) {
  AddButton(idRotateX, "X-вращение", 0, 0, 90, 40, true);
  AddButton(idRotateY, "Y-вращение", 0, 47, 90, 40, true);
  AddButton(idRotateZ, "Z-вращение", 0, 94, 90, 40, true);
}

void RotationViewWindow::ShowWithCopy() {
  ShowWindow(SW_SHOW);
  PrivateCopy.Release();
  PrivateCopy.Create();
  if (CurrentObject.Valid) {
    // Every slot, also those above the counts, so the copy draws as the original does.
    std::copy_n(CurrentObject.Vertices.get(), MaxVertices, PrivateCopy.Vertices.get());
    std::copy_n(CurrentObject.Faces.get(), MaxFaces, PrivateCopy.Faces.get());
    PrivateCopy.VertexCount = CurrentObject.VertexCount;
    PrivateCopy.FaceCount = CurrentObject.FaceCount;
  }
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
  DrawDC = GetDC();
  InvalidateRect(true);
  // Drawn at once in the fresh context's thin black pen; the repaint then draws it in red.
  if (DrawDC) PrivateCopy.DrawAll(*DrawDC, 0, 0, 0);
  ReleaseDC(DrawDC);
}

void RotationViewWindow::ButtonClicked(int id) { Rotate(id); }

void RotationViewWindow::Paint() {
  DrawDC = GetDC();
  if (!DrawDC) return;
  PaintRotationView(PrivateCopy, *DrawDC, ViewPen);
  ReleaseDC(DrawDC);
}

bool RotationViewWindow::CanClose() {
  ShowWindow(SW_HIDE);
  PrivateCopy.Release();
  return false;
}
