#include "ui/windows/face_tree_window.h"

#include <string>

#include "file/number_scan.h"
#include "model/view_bounds.h"
#include "model/views.h"
#include "model/wire_object.h"
#include "ui/detailed_drawing.h"
#include "ui/view_style.h"

namespace {
// The field takes three typed characters; the longer initial text stays until edited.
constexpr int kTypedLimit = 3;
// Three characters and the terminating zero: all that can be typed into the field.
constexpr std::size_t kNumberBufferSize = 4;
}  // namespace

// The caption keeps the system's inactive look: Qt cannot portably keep it drawn active.
FaceTreeWindow::FaceTreeWindow(PlatformWindow* parent, std::string_view caption)
    : PlatformWindow(parent, caption, WindowStyle{.sizingBorder = true, .minMaxBoxes = false}),
      HighlightPen(kFaceHighlightPen),
      PlainPen(kFacePlainPen) {
  AddEdit(idFaceNumber, "Номер грани", 20, 20, 100, 20, kTypedLimit);
  AddButton(idSelectFace, "Выделить", 20, 45, 100, 40, true);
  EnableView();
}

bool FaceTreeWindow::DrawingBounds(ViewRect& bounds) const {
  return FacesBounds(CurrentObject, bounds);
}

void FaceTreeWindow::ButtonClicked(int id) {
  if (id != idSelectFace) return;
  SelectedFace = FieldToInt(GetDlgItemText(idFaceNumber, kNumberBufferSize));
  InvalidateRect(true);
}

void FaceTreeWindow::Paint() {
  DetailedDrawing drawing(*this, CurrentObject);
  DrawDC = drawing.GetDC();
  if (!DrawDC) return;
  PaintFaceView(drawing.Object(), *DrawDC, SelectedFace, HighlightPen, PlainPen,
                ViewLineStyle());
  ReleaseDC(DrawDC);
}

bool FaceTreeWindow::CanClose() {
  ShowWindow(SW_HIDE);
  return false;
}
