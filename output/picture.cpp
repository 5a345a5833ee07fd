#include "output/picture.h"

#include <algorithm>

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
    case ViewKind::Main: PaintMainView(object, dc, view.lines); break;
    case ViewKind::Vertices: PaintVertexView(object, dc, view.lines); break;
    case ViewKind::Face:
      PaintFaceView(object, dc, view.face, kHighlightPen, kPlainPen, view.lines);
      break;
    case ViewKind::Rotation: PaintRotationView(object, dc, kViewPen, view.lines); break;
  }
}

Canvas PlanCanvas(const WireObject& object, const ViewChoice& view, bool fit,
                  const TextExtentFn& extent) {
  if (!fit) return Canvas{};
  BoundsContext bounds(extent);
  PaintChosenView(object, view, bounds);
  const PixelBounds& b = bounds.Bounds();
  if (b.empty) return Canvas{2 * kFitMargin, 2 * kFitMargin, 0, 0};
  return Canvas{b.right - b.left + 1 + 2 * kFitMargin, b.bottom - b.top + 1 + 2 * kFitMargin,
                kFitMargin - b.left, kFitMargin - b.top};
}

void DrawOnCanvas(const WireObject& object, const ViewChoice& view, const Canvas& canvas,
                  DeviceContext& dc) {
  OffsetContext moved(dc, canvas.dx, canvas.dy);
  PaintChosenView(object, view, moved);
}

int ThumbnailMargin(int size) { return std::max(1, size / 16); }

ThumbnailPlan PlanThumbnail(const WireObject& object, int size, const LineStyle& lines) {
  RecordedDrawing mainView;
  PaintMainView(object, mainView, lines);
  return PlanThumbnail(mainView, size);
}

ThumbnailPlan PlanThumbnail(const RecordedDrawing& mainView, int size) {
  // The main view draws no labels, so their boxes never count.
  BoundsContext bounds([](std::string_view) { return TextBox{}; });
  mainView.Replay(bounds);
  const PixelBounds& b = bounds.Bounds();
  if (b.empty) return ThumbnailPlan{};
  // Pixel centres run from 0 to size - 1; the drawing's span is laid into what the margins
  // leave of that. A single point keeps its scale and lands in the middle.
  const int span = std::max(b.right - b.left, b.bottom - b.top);
  const double room = std::max(0, size - 1 - 2 * ThumbnailMargin(size));
  const double scale = span > 0 ? room / span : 1.0;
  const double middle = (size - 1) / 2.0;
  return ThumbnailPlan{false, scale, middle - scale * (b.left + b.right) / 2.0,
                       middle - scale * (b.top + b.bottom) / 2.0};
}

void DrawThumbnail(const WireObject& object, const ThumbnailPlan& plan, const LineStyle& lines,
                   DeviceContext& dc) {
  RecordedDrawing mainView;
  PaintMainView(object, mainView, lines);
  DrawThumbnail(mainView, plan, dc);
}

void DrawThumbnail(const RecordedDrawing& mainView, const ThumbnailPlan& plan, DeviceContext& dc) {
  if (plan.empty) return;
  ScaleContext scaled(dc, plan.scale, plan.dx, plan.dy);
  mainView.Replay(scaled);
}
