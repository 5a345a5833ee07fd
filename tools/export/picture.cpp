/*
 * Paints one view of the object and works out the canvas for it. With `fit`, PlanCanvas paints
 * once into a context that only gathers bounds; DrawOnCanvas then repeats that painting, moved by
 * the offsets found, so both need the same object and view.
 */
#include "tools/export/picture.h"

#include "model/views.h"
#include "model/wire_object.h"

namespace {
// The pens of the face tree and the rotation view windows.
constexpr Pen kHighlightPen = CreatePen(2, kBlue);
constexpr Pen kPlainPen = CreatePen(1, kBlack);
constexpr Pen kViewPen = CreatePen(2, kRed);
}  // namespace

void PaintChosenView(const WireObject& object, const ViewChoice& view, DeviceContext& dc) {
  switch (view.kind) {
    case ViewKind::Main: PaintMainView(object, dc); break;
    case ViewKind::Vertices: PaintVertexView(object, dc); break;
    case ViewKind::Face: PaintFaceView(object, dc, view.face, kHighlightPen, kPlainPen); break;
    case ViewKind::Rotation: PaintRotationView(object, dc, kViewPen); break;
  }
}

Canvas PlanCanvas(const WireObject& object, const ViewChoice& view, bool fit,
                  const TextExtentFn& extent) {
  if (!fit) return Canvas{};
  BoundsContext bounds(extent);
  PaintChosenView(object, view, bounds);
  const PixelBounds& b = bounds.Bounds();
  if (b.empty) return Canvas{2 * kFitMargin, 2 * kFitMargin, 0, 0};
  // Both edges are drawn pixels, hence the + 1: left -5 and right 14 give a width of 20 + 20 = 40
  // and a dx of 15, which puts pixel -5 at 10.
  return Canvas{b.right - b.left + 1 + 2 * kFitMargin, b.bottom - b.top + 1 + 2 * kFitMargin,
                kFitMargin - b.left, kFitMargin - b.top};
}

void DrawOnCanvas(const WireObject& object, const ViewChoice& view, const Canvas& canvas,
                  DeviceContext& dc) {
  OffsetContext moved(dc, canvas.dx, canvas.dy);
  PaintChosenView(object, view, moved);
}
