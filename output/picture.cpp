#include "output/picture.h"

#include <algorithm>

#include "model/views.h"
#include "model/wire_object.h"

void PaintChosenView(const WireObject& object, const ViewChoice& view, DeviceContext& dc) {
  switch (view.kind) {
    case ViewKind::Main: PaintMainView(object, dc, view.lines); break;
    case ViewKind::Vertices: PaintVertexView(object, dc, view.lines); break;
    case ViewKind::Face:
      PaintFaceView(object, dc, view.face, kFaceHighlightPen, kFacePlainPen, view.lines);
      break;
    case ViewKind::Rotation:
      PaintRotationView(object, dc, kRotationViewPen, view.lines);
      break;
  }
}

RecordedDrawing RecordChosenView(const WireObject& object, const ViewChoice& view) {
  RecordedDrawing drawing;
  // Each face is drawn as a move and its four edges, some cut in pieces where they are hidden:
  // room for twice that, which is never touched where it is not needed.
  drawing.Reserve(10 * static_cast<std::size_t>(object.Valid ? object.FaceCount : 0) + 64);
  PaintChosenView(object, view, drawing);
  return drawing;
}

Canvas PlanCanvas(const WireObject& object, const ViewChoice& view, bool fit,
                  const TextExtentFn& extent) {
  if (!fit) return Canvas{};
  return PlanCanvas(RecordChosenView(object, view), fit, extent);
}

Canvas PlanCanvas(const RecordedDrawing& drawing, bool fit, const TextExtentFn& extent) {
  if (!fit) return Canvas{};
  BoundsContext bounds(extent);
  drawing.Replay(bounds);
  if (!bounds.Bounds().any) return Canvas{2 * kFitMargin, 2 * kFitMargin, 0, 0};
  // The bounds are whole pixels.
  const ViewRect& b = bounds.Bounds().rect;
  const int left = static_cast<int>(b.left), top = static_cast<int>(b.top);
  const int width = static_cast<int>(b.Width()) + 1, height = static_cast<int>(b.Height()) + 1;
  return Canvas{width + 2 * kFitMargin, height + 2 * kFitMargin, kFitMargin - left,
                kFitMargin - top};
}

void DrawOnCanvas(const WireObject& object, const ViewChoice& view, const Canvas& canvas,
                  DeviceContext& dc) {
  DrawOnCanvas(RecordChosenView(object, view), canvas, dc);
}

void DrawOnCanvas(const RecordedDrawing& drawing, const Canvas& canvas, DeviceContext& dc) {
  ViewContext moved(dc, ViewTransform{1, static_cast<double>(canvas.dx),
                                      static_cast<double>(canvas.dy)});
  drawing.Replay(moved);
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
  if (!bounds.Bounds().any) return ThumbnailPlan{};
  const ViewRect& b = bounds.Bounds().rect;
  // Pixel centres run from 0 to size - 1; the drawing's span is laid into what the margins
  // leave of that. A single point keeps its scale and lands in the middle.
  const double span = std::max(b.Width(), b.Height());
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
  ViewContext scaled(dc, ViewTransform{plan.scale, plan.dx, plan.dy});
  mainView.Replay(scaled);
}
