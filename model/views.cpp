#include "model/views.h"

#include <string>

#include "model/wire_object.h"

void PaintMainView(const WireObject& object, DeviceContext& dc, const LineStyle&) { object.DrawAll(dc, 0, 0, 0); }

void PaintVertexView(const WireObject& object, DeviceContext& dc, const LineStyle&) {
  object.DrawAll(dc, 0, 0, 0);
  if (!object.Valid || !object.Project) return;
  for (int i = 1; i <= object.VertexCount; ++i) {
    double x = 0, y = 0, z = 0;
    object.GetVertex(static_cast<std::uint16_t>(i), x, y, z);
    const ScreenPoint p = object.Project(x, y, z);
    dc.SetPixel(p.Sx, p.Sy, kBlue);
    dc.TextOutBeside(p.Sx, p.Sy, 5, -10, std::to_string(i));
  }
}

void PaintFaceView(const WireObject& object, DeviceContext& dc, std::int16_t selected,
                   const Pen& highlight, const Pen& plain, const LineStyle&) {
  for (int i = 1; i <= object.FaceCount; ++i) {
    if (i == selected) dc.SelectObject(highlight);
    object.DrawFace(dc, 0, 0, 0, static_cast<std::uint16_t>(i));
    dc.SelectObject(plain);
  }
}

void PaintRotationView(const WireObject& object, DeviceContext& dc, const Pen& pen,
                       const LineStyle&) {
  dc.SelectObject(pen);
  object.DrawAll(dc, 0, 0, 0);
}
