#pragma once
// The picture the exporter draws: one window's view of the object on a canvas.
#include "output/export_request.h"
#include "output/picture_contexts.h"
#include "output/recorded_drawing.h"

struct WireObject;

inline constexpr int kCanvasWidth = 640;   // the projection's origin lies at its centre
inline constexpr int kCanvasHeight = 480;
inline constexpr int kFitMargin = 10;

// The canvas size and how far the view is moved onto it.
struct Canvas {
  int width = kCanvasWidth;
  int height = kCanvasHeight;
  int dx = 0;
  int dy = 0;
  friend bool operator==(const Canvas&, const Canvas&) = default;
};

// Draws what the chosen window draws, at the window's own coordinates.
void PaintChosenView(const WireObject& object, const ViewChoice& view, DeviceContext& dc);

// 640 x 480 unmoved; with `fit`, the bounds of the drawing (labels measured with `extent`)
// and kFitMargin on every side, the drawing moved into it. A drawing of nothing fits a canvas
// of the two margins.
Canvas PlanCanvas(const WireObject& object, const ViewChoice& view, bool fit,
                  const TextExtentFn& extent);
// The same for a recorded drawing of the view.
Canvas PlanCanvas(const RecordedDrawing& drawing, bool fit, const TextExtentFn& extent);

// Draws the chosen view through `dc`, moved as the canvas says.
void DrawOnCanvas(const WireObject& object, const ViewChoice& view, const Canvas& canvas,
                  DeviceContext& dc);
// Draws a recorded drawing of the view through `dc`, moved as the canvas says.
void DrawOnCanvas(const RecordedDrawing& drawing, const Canvas& canvas, DeviceContext& dc);

// The chosen view, drawn once into a recording: planned and drawn from it, a drawing with
// hidden lines judged finds its pieces once.
RecordedDrawing RecordChosenView(const WireObject& object, const ViewChoice& view);

// How the main view is laid into a square thumbnail of `size` pixels: scaled, up or down,
// so that what it draws fills the square but for a margin, and centred in it.
struct ThumbnailPlan {
  bool empty = true;  // nothing is drawn: the thumbnail stays blank
  double scale = 1;
  double dx = 0;
  double dy = 0;
};

// The margin on each side of a thumbnail: a sixteenth of its side, at least one pixel.
int ThumbnailMargin(int size);

// The plan of the main view drawn with `lines` (kThumbnailLines for a file manager).
ThumbnailPlan PlanThumbnail(const WireObject& object, int size, const LineStyle& lines);
// The plan of a recorded drawing of the main view.
ThumbnailPlan PlanThumbnail(const RecordedDrawing& mainView, int size);

// Draws the main view with `lines` through `dc` as the plan lays it.
void DrawThumbnail(const WireObject& object, const ThumbnailPlan& plan, const LineStyle& lines,
                   DeviceContext& dc);
// Draws a recorded drawing of the main view through `dc` as the plan lays it.
void DrawThumbnail(const RecordedDrawing& mainView, const ThumbnailPlan& plan, DeviceContext& dc);
