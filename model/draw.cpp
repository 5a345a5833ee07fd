#include <algorithm>

#include "model/wire_object.h"
#include "platform/device_context.h"

namespace {

// The isometric projection, without a call through the object's pointer.
struct Iso {
  ScreenPoint operator()(double X, double Y, double Z) const { return IsoProject(X, Y, Z); }
};

// Any other projection, through the object's pointer.
struct Through {
  ProjectProc project;
  ScreenPoint operator()(double X, double Y, double Z) const { return project(X, Y, Z); }
};

// Draws face outlines of `o`, offset by (dX, dY, dZ), projected by `project`. With `exact`,
// every point is also told exactly before it is drawn to, for the vector outputs; without it
// nothing of that is worked out, so that a context that draws pixels pays for none of it.
template <bool exact, class Project>
struct Outline {
  const WireObject& o;
  DeviceContext& dc;
  double dX, dY, dZ;
  Project project;

  // A corner outside 1 to MaxVertices has no point. Only the segments that touch such a
  // corner are left out: the outline moves to the next good corner instead of drawing into
  // it, so the rest of the face still shows.
  void operator()(const Face& face) const {
    const std::uint16_t corners[5] = {face.V1, face.V2, face.V3, face.V4, face.V1};
    if (Good(face.V1) && Good(face.V2) && Good(face.V3) && Good(face.V4)) {
      // Four good corners, as nearly every face has: the closed outline through them.
      ScreenPoint p[4];
      PicturePoint e[4];
      for (int i = 0; i < 4; ++i) Place(corners[i], p[i], e[i]);
      Tell(e[0]);
      dc.MoveTo(p[0].Sx, p[0].Sy);
      for (int i = 1; i <= 4; ++i) {
        Tell(e[i & 3]);
        dc.LineTo(p[i & 3].Sx, p[i & 3].Sy);
      }
      return;
    }
    ScreenPoint first;
    PicturePoint firstExact;
    bool previousGood = false;
    for (int i = 0; i < 5; ++i) {
      const std::uint16_t n = corners[i];
      const bool good = Good(n);
      if (good) {
        ScreenPoint p;
        PicturePoint e;
        if (i == 4) {
          p = first;  // the outline closes on the point it started from
          e = firstExact;
        } else {
          Place(n, p, e);
          if (i == 0) first = p, firstExact = e;
        }
        Tell(e);
        if (previousGood)
          dc.LineTo(p.Sx, p.Sy);
        else
          dc.MoveTo(p.Sx, p.Sy);
      }
      previousGood = good;
    }
  }

  static bool Good(std::uint16_t n) { return n >= 1 && n <= MaxVertices; }

  // The pixel of vertex n, and with `exact` its exact point.
  void Place(std::uint16_t n, ScreenPoint& p, PicturePoint& e) const {
    const Vertex& v = o.Vertices[n - 1];
    p = project(v.X + dX, v.Y + dY, v.Z + dZ);
    if constexpr (exact) e = IsoPicture(v.X + dX, v.Y + dY, v.Z + dZ);
  }

  void Tell(const PicturePoint& e) const {
    if constexpr (exact) dc.NextPointExact(e.x, e.y);
  }
};

// Calls each(outline) with the outline drawer for `o` in `dc`: under the isometric projection
// every point is also told exactly, to a context that takes them.
template <class Each>
void WithOutline(const WireObject& o, DeviceContext& dc, double dX, double dY, double dZ,
                 Each each) {
  if (o.Project != IsoProject)
    each(Outline<false, Through>{o, dc, dX, dY, dZ, Through{o.Project}});
  else if (dc.TakesExactPoints())
    each(Outline<true, Iso>{o, dc, dX, dY, dZ, Iso{}});
  else
    each(Outline<false, Iso>{o, dc, dX, dY, dZ, Iso{}});
}

}  // namespace

void WireObject::DrawFace(DeviceContext& dc, double dX, double dY, double dZ,
                          std::uint16_t N) const {
  if (!Valid || !Project || N < 1 || N > std::min<int>(FaceCount, MaxFaces)) return;
  WithOutline(*this, dc, dX, dY, dZ, [&](const auto& outline) { outline(Faces[N - 1]); });
}

// Every face as DrawFace draws it, the context asked once whether it takes exact points.
void WireObject::DrawAll(DeviceContext& dc, double dX, double dY, double dZ) const {
  if (!Valid || !Project) return;
  const int count = std::min<int>(FaceCount, MaxFaces);
  WithOutline(*this, dc, dX, dY, dZ, [&](const auto& outline) {
    for (int n = 0; n < count; ++n) outline(Faces[n]);
  });
}
