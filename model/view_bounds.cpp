#include "model/view_bounds.h"

#include <algorithm>
#include <cmath>

#include "model/view_detail.h"
#include "model/wire_object.h"

namespace {

// Calls `visit` with every vertex slot that a drawn face names.
template <class Visit>
void ForEachFaceCorner(const WireObject& o, Visit visit) {
  const int count = std::min<int>(o.FaceCount, MaxFaces);
  for (int n = 0; n < count; ++n) {
    const Face& f = o.Faces[n];
    for (std::uint16_t v : {f.V1, f.V2, f.V3, f.V4})
      if (v >= 1 && v <= MaxVertices) visit(o.Vertices[v - 1]);
  }
}

// A box of projections, each found at the finest detail the object allows, so that an
// object of side 1 has the box of its true shape, not of its projection's whole pixels, and
// one too large for the projection's range not the box of its wrapped corners.
struct Box {
  explicit Box(const WireObject& o)
      : fine(FinestDetail(o)), origin(o.Project(0, 0, 0)) {}
  double fine;
  ScreenPoint origin;
  GrowingRect grown;
  void AddProjected(const WireObject& o, const Vertex& v) {
    const ScreenPoint p = o.Project(v.X * fine, v.Y * fine, v.Z * fine);
    grown.Add(origin.Sx + (p.Sx - origin.Sx) / fine, origin.Sy + (p.Sy - origin.Sy) / fine);
  }
  bool Give(ViewRect& out) const {
    if (grown.any) out = grown.rect;
    return grown.any;
  }
};

}  // namespace

bool FacesBounds(const WireObject& o, ViewRect& bounds) {
  if (!o.Valid || !o.Project) return false;
  Box box(o);
  ForEachFaceCorner(o, [&](const Vertex& v) { box.AddProjected(o, v); });
  return box.Give(bounds);
}

bool VerticesBounds(const WireObject& o, ViewRect& bounds) {
  if (!o.Valid || !o.Project) return false;
  Box box(o);
  ForEachFaceCorner(o, [&](const Vertex& v) { box.AddProjected(o, v); });
  const int count = std::min<int>(o.VertexCount, MaxVertices);
  for (int i = 0; i < count; ++i) box.AddProjected(o, o.Vertices[i]);
  return box.Give(bounds);
}

bool TurningBounds(const WireObject& o, ViewRect& bounds) {
  if (!o.Valid || !o.Project) return false;
  bool any = false;
  double radius = 0;
  ForEachFaceCorner(o, [&](const Vertex& v) {
    any = true;
    const double r = std::sqrt(v.X * v.X + v.Y * v.Y + v.Z * v.Z);
    if (std::isfinite(r)) radius = std::max(radius, r);
  });
  if (!any) return false;
  // The projection takes the sphere of that radius to a square about the origin's image:
  // across, 0.866 |X - Y| reaches 0.866 sqrt(2) r; down, |(X + Y) / 2 - Z| reaches
  // sqrt(1.5) r. Both are 1.2247 r.
  const ScreenPoint origin = o.Project(0, 0, 0);
  const double half = std::sqrt(1.5) * radius;
  bounds = {origin.Sx - half, origin.Sy - half, origin.Sx + half, origin.Sy + half};
  return true;
}
