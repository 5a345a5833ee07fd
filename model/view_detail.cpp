#include "model/view_detail.h"

#include <algorithm>
#include <cmath>

#include "model/wire_object.h"

namespace {
// Well inside the projection's 16-bit coordinates, with room for the origin's image.
constexpr double kDetailReach = 30000;

// The largest |X| + |Y| + |Z| of the vertex slots: no projection lies farther from the
// origin's image.
double Extent(const WireObject& o) {
  double extent = 0;
  for (int i = 0; i < MaxVertices; ++i) {
    const Vertex& v = o.Vertices[i];
    const double e = std::abs(v.X) + std::abs(v.Y) + std::abs(v.Z);
    if (std::isfinite(e)) extent = std::max(extent, e);
  }
  return extent;
}
}  // namespace

double FinestDetail(const WireObject& o) {
  if (!o.Valid || !o.Project) return 1;
  const double extent = Extent(o);
  // Beyond a factor of 1e9 no window's view could show the difference.
  return extent > 0 ? std::min(kDetailReach / extent, 1e9) : 1;
}

double DetailFactor(const WireObject& o, double scale) {
  if (!o.Valid || !o.Project || scale == 1 || !(scale > 0)) return 1;
  const double limit = FinestDetail(o);
  // An object too large for the projection's range is drawn as a copy scaled down into it.
  if (limit < 1) return limit;
  return std::max(1.0, std::min(scale, limit));
}

void CopyScaled(const WireObject& o, double factor, WireObject& copy) {
  CopyObject(o, copy);
  if (!copy.Valid) {
    copy.Create();
    copy.Project = o.Project;
    return;
  }
  for (int i = 0; i < MaxVertices; ++i) {
    Vertex& v = copy.Vertices[i];
    v = {v.X * factor, v.Y * factor, v.Z * factor};
  }
}

ViewTransform DetailView(const WireObject& o, const ViewTransform& view, double factor) {
  if (factor == 1 || !o.Project) return view;
  // A pixel p of the copy is the object's c + (p - c) / factor, c the origin's image.
  const ScreenPoint c = o.Project(0, 0, 0);
  const double s = view.scale / factor;
  return {s, view.offsetX + c.Sx * (view.scale - s), view.offsetY + c.Sy * (view.scale - s)};
}
