#pragma once
// A drawing window's view: the scale and offset that take the coordinates drawing produces
// to the client area's pixels. Scale 1 and offset 0 (actual size) leave every pixel as drawn.
#include <algorithm>
#include <cstdint>

struct ViewTransform {
  double scale = 1;
  double offsetX = 0, offsetY = 0;  // window pixels

  bool IsActualSize() const { return scale == 1 && offsetX == 0 && offsetY == 0; }
  // The window position of a drawing coordinate, and its pixel, rounded to the nearest.
  double WindowX(double x) const { return x * scale + offsetX; }
  double WindowY(double y) const { return y * scale + offsetY; }
  std::int64_t MapX(double x) const;
  std::int64_t MapY(double y) const;
  // The drawing coordinate shown at a window pixel.
  double DrawingX(double px) const { return (px - offsetX) / scale; }
  double DrawingY(double py) const { return (py - offsetY) / scale; }
  friend bool operator==(const ViewTransform&, const ViewTransform&) = default;
};

// A rectangle of drawing coordinates or of window pixels; right and bottom are inclusive.
struct ViewRect {
  double left = 0, top = 0, right = 0, bottom = 0;
  double Width() const { return right - left; }
  double Height() const { return bottom - top; }
};

// A rectangle that grows to take in each point added; empty until the first.
struct GrowingRect {
  bool any = false;
  ViewRect rect;
  void Add(double x, double y) {
    if (!any) {
      rect = {x, y, x, y};
      any = true;
      return;
    }
    rect.left = std::min(rect.left, x);
    rect.top = std::min(rect.top, y);
    rect.right = std::max(rect.right, x);
    rect.bottom = std::max(rect.bottom, y);
  }
};

inline constexpr double kZoomStep = 1.25;        // one wheel notch or Ctrl+plus
inline constexpr double kMinViewScale = 1.0 / 1024;
inline constexpr double kMaxViewScale = 1024;
inline constexpr double kViewFitMargin = 0.1;      // of the area, left free around a fit

// `view` zoomed by `factor` (clamped to the scale limits) about the window pixel (px, py):
// the drawing point under it stays under it.
ViewTransform ZoomedAbout(const ViewTransform& view, double factor, double px, double py);
// `view` moved by (dx, dy) window pixels.
ViewTransform Panned(const ViewTransform& view, double dx, double dy);
// The view that shows `bounds` (drawing coordinates) centred in `area` (window pixels),
// as large as `area` less the margin allows. A bounds of no width and no height is
// centred at scale 1.
ViewTransform Fitted(const ViewRect& bounds, const ViewRect& area);
// The view after the client area went from `oldWidth` x `oldHeight` to the new size: the
// drawing point at the old centre is at the new one. Actual size stays actual size.
ViewTransform KeptCentred(const ViewTransform& view, int oldWidth, int oldHeight, int newWidth,
                          int newHeight);
