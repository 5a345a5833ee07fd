#pragma once
// The picture the exporter draws: one window's view of the object on a canvas.
#include "tools/export/export_options.h"
#include "tools/export/picture_contexts.h"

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

// Draws the chosen view through `dc`, moved as the canvas says.
void DrawOnCanvas(const WireObject& object, const ViewChoice& view, const Canvas& canvas,
                  DeviceContext& dc);
