#include "ui/windows/vertex_tree_window.h"

#include "model/view_bounds.h"
#include "model/views.h"
#include "model/wire_object.h"
#include "ui/detailed_drawing.h"
#include "ui/view_style.h"

// The caption keeps the system's inactive look: Qt cannot portably keep it drawn active.
VertexTreeWindow::VertexTreeWindow(PlatformWindow* parent, std::string_view caption)
    : PlatformWindow(parent, caption, WindowStyle{.sizingBorder = true, .minMaxBoxes = false}) {
  EnableView();
}

// Measures the same object that Paint hands to its drawing.
bool VertexTreeWindow::DrawingBounds(ViewRect& bounds) const {
  return VerticesBounds(CurrentObject, bounds);
}

void VertexTreeWindow::Paint() {
  DetailedDrawing drawing(*this, CurrentObject);
  DrawDC = drawing.GetDC();
  if (!DrawDC) return;
  PaintVertexView(drawing.Object(), *DrawDC, ViewLineStyle());
  ReleaseDC(DrawDC);
}

bool VertexTreeWindow::CanClose() {
  // The false result refuses the close, so hiding is all that happens here.
  ShowWindow(SW_HIDE);
  return false;
}
