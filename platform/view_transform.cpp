/*
 * Converts drawing coordinates to window pixels and derives new views from old ones by zooming,
 * panning, fitting and recentring. No state is kept: a view goes in and a new one comes out.
 * ZoomedAbout and Fitted both pass their scale through ClampedScale, which keeps the later
 * division by scale in DrawingX and DrawingY away from zero.
 */
#include "platform/view_transform.h"

#include <algorithm>
#include <cmath>

namespace {
// Far beyond any surface, well inside what line drawing takes.
constexpr double kPixelLimit = 1e12;

// The clamp comes before llround, whose result is unspecified once the rounded value does not fit.
std::int64_t Pixel(double v) {
  return static_cast<std::int64_t>(std::llround(std::clamp(v, -kPixelLimit, kPixelLimit)));
}

double ClampedScale(double s) { return std::clamp(s, kMinViewScale, kMaxViewScale); }
}  // namespace

std::int64_t ViewTransform::MapX(double x) const { return Pixel(WindowX(x)); }
std::int64_t ViewTransform::MapY(double y) const { return Pixel(WindowY(y)); }

ViewTransform ZoomedAbout(const ViewTransform& view, double factor, double px, double py) {
  // Negated so that a NaN factor is turned away along with zero and negative ones.
  if (!(factor > 0)) return view;
  const double scale = ClampedScale(view.scale * factor);
  // At scale 1, offset 0, factor 2 and px 100, x is 100 and the new offset 100 - 200 = -100.
  const double x = view.DrawingX(px), y = view.DrawingY(py);
  return {scale, px - x * scale, py - y * scale};
}

ViewTransform Panned(const ViewTransform& view, double dx, double dy) {
  return {view.scale, view.offsetX + dx, view.offsetY + dy};
}

ViewTransform Fitted(const ViewRect& bounds, const ViewRect& area) {
  // An area of no room (a window smaller than its controls) still gets a picture.
  const double usableWidth = std::max(1.0, area.Width() * (1 - 2 * kViewFitMargin));
  const double usableHeight = std::max(1.0, area.Height() * (1 - 2 * kViewFitMargin));
  double scale = 1;
  if (bounds.Width() > 0 && bounds.Height() > 0)
    scale = std::min(usableWidth / bounds.Width(), usableHeight / bounds.Height());
  else if (bounds.Width() > 0)
    scale = usableWidth / bounds.Width();
  else if (bounds.Height() > 0)
    scale = usableHeight / bounds.Height();
  scale = ClampedScale(scale);
  const double cx = (bounds.left + bounds.right) / 2, cy = (bounds.top + bounds.bottom) / 2;
  const double ax = (area.left + area.right) / 2, ay = (area.top + area.bottom) / 2;
  return {scale, ax - cx * scale, ay - cy * scale};
}

ViewTransform KeptCentred(const ViewTransform& view, int oldWidth, int oldHeight, int newWidth,
                          int newHeight) {
  if (view.IsActualSize()) return view;
  return Panned(view, (newWidth - oldWidth) / 2.0, (newHeight - oldHeight) / 2.0);
}
