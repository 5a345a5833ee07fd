#include <algorithm>

#include "model/wire_object.h"
#include "platform/device_context.h"

// A corner outside 1 to MaxVertices has no point. Only the segments that touch such a corner
// are left out: the outline moves to the next good corner instead of drawing into it, so the
// rest of the face still shows.
void WireObject::DrawFace(DeviceContext& dc, double dX, double dY, double dZ,
                          std::uint16_t N) const {
  if (!Valid || !Project || N < 1 || N > std::min<int>(FaceCount, MaxFaces)) return;
  const Face& face = Faces[N - 1];
  const std::uint16_t corners[5] = {face.V1, face.V2, face.V3, face.V4, face.V1};
  ScreenPoint first;
  PicturePoint firstExact;
  // Under the isometric projection every point is also told exactly, for the vector outputs,
  // to a context that takes them.
  const bool exact = Project == IsoProject && dc.TakesExactPoints();
  bool previousGood = false;
  for (int i = 0; i < 5; ++i) {
    const std::uint16_t n = corners[i];
    const bool good = n >= 1 && n <= MaxVertices;
    if (good) {
      ScreenPoint p;
      PicturePoint e;
      if (i == 4) {
        p = first;  // the outline closes on the point it started from
        e = firstExact;
      } else {
        const Vertex& v = Vertices[n - 1];
        p = Project(v.X + dX, v.Y + dY, v.Z + dZ);
        if (exact) e = IsoPicture(v.X + dX, v.Y + dY, v.Z + dZ);
        if (i == 0) first = p, firstExact = e;
      }
      if (exact) dc.NextPointExact(e.x, e.y);
      if (previousGood)
        dc.LineTo(p.Sx, p.Sy);
      else
        dc.MoveTo(p.Sx, p.Sy);
    }
    previousGood = good;
  }
}

void WireObject::DrawAll(DeviceContext& dc, double dX, double dY, double dZ) const {
  if (!Valid) return;
  const int count = std::min<int>(FaceCount, MaxFaces);
  for (int n = 1; n <= count; ++n) DrawFace(dc, dX, dY, dZ, static_cast<std::uint16_t>(n));
}
