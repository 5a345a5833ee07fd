#include "model/views.h"

#include <string>

#include "model/visibility.h"
#include "model/wire_object.h"

namespace {

// The visibility of the object last drawn, its workspace kept from one drawing to the next.
Visibility& Workspace() {
  static thread_local Visibility visibility;
  return visibility;
}

// The edges of `object` in `style`: with their hidden pieces unless every piece is shown.
const Visibility& EdgesIn(const WireObject& object, const LineStyle& style) {
  Visibility& v = Workspace();
  v.Compute(object, style.creaseDegrees, style.hidden != HiddenLines::Shown);
  return v;
}

// The pen the context draws with now.
Pen PenOf(DeviceContext& dc) {
  const Pen pen = dc.SelectObject(kDefaultPen);
  dc.SelectObject(pen);
  return pen;
}

// Moves (or draws, with `draw`) to the point of `e` at t; with `exact` the context is told the
// exact point first, for the vector outputs.
void GoTo(const WireObject& o, const ObjectEdge& e, double t, DeviceContext& dc, bool draw,
          bool exact) {
  const Vertex& a = o.Vertices[e.a - 1];
  const Vertex& b = o.Vertices[e.b - 1];
  const Vertex& end = t == 0 ? a : b;
  double x = end.X, y = end.Y, z = end.Z;
  if (t != 0 && t != 1) x = a.X + (b.X - a.X) * t, y = a.Y + (b.Y - a.Y) * t, z = a.Z + (b.Z - a.Z) * t;
  const ScreenPoint p = o.Project(x, y, z);
  if (exact) {
    const PicturePoint picture = IsoPicture(x, y, z);
    dc.NextPointExact(picture.x, picture.y);
  }
  if (draw) dc.LineTo(p.Sx, p.Sy);
  else dc.MoveTo(p.Sx, p.Sy);
}

// Draws the runs of `e` that are hidden (or seen) with the pen selected.
void DrawRuns(const WireObject& o, const Visibility& v, const ObjectEdge& e, DeviceContext& dc,
              bool hidden, bool exact) {
  for (std::uint32_t r = e.firstRun; r < e.firstRun + e.runCount; ++r) {
    const EdgeRun& run = v.Runs()[r];
    if (run.hidden != hidden) continue;
    GoTo(o, e, run.from, dc, false, exact);
    GoTo(o, e, run.to, dc, true, exact);
  }
}

// Draws the edges that `pick` takes, each once: their hidden pieces first, dashed, when
// `dashedHidden`; then their seen pieces, in `pen`, which is left selected.
template <class Pick>
void DrawEdges(const WireObject& o, const Visibility& v, DeviceContext& dc, const Pen& pen,
               bool dashedHidden, Pick pick) {
  // Under the isometric projection, exact points for a context that takes them.
  const bool exact = o.Project == IsoProject && dc.TakesExactPoints();
  if (dashedHidden) {
    dc.SelectObject(DashedPen(pen));
    for (const ObjectEdge& e : v.Edges())
      if (pick(e)) DrawRuns(o, v, e, dc, true, exact);
  }
  dc.SelectObject(pen);
  for (const ObjectEdge& e : v.Edges())
    if (pick(e)) DrawRuns(o, v, e, dc, false, exact);
}

// The edges of every face in the style, with the pen the context has.
void DrawInStyle(const WireObject& o, DeviceContext& dc, const LineStyle& style) {
  if (!o.Valid || !o.Project) return;
  const Visibility& v = EdgesIn(o, style);
  DrawEdges(o, v, dc, PenOf(dc), style.hidden == HiddenLines::Dashed,
            [&](const ObjectEdge& e) { return e.sharp || !style.sharpOnly; });
}

}  // namespace

void PaintMainView(const WireObject& object, DeviceContext& dc, const LineStyle& style) {
  if (IsPlainWireframe(style)) object.DrawAll(dc, 0, 0, 0);
  else DrawInStyle(object, dc, style);
}

void PaintVertexView(const WireObject& object, DeviceContext& dc, const LineStyle& style) {
  PaintMainView(object, dc, style);
  if (!object.Valid || !object.Project) return;
  // Hidden lines removed: only the vertices that are seen get their marker and number.
  // The plain wireframe never touches the visibility.
  const Visibility* seen = style.hidden == HiddenLines::Removed ? &Workspace() : nullptr;
  for (int i = 1; i <= object.VertexCount; ++i) {
    if (seen && !seen->VertexSeen(object, static_cast<std::uint16_t>(i))) continue;
    double x = 0, y = 0, z = 0;
    object.GetVertex(static_cast<std::uint16_t>(i), x, y, z);
    const ScreenPoint p = object.Project(x, y, z);
    dc.SetPixel(p.Sx, p.Sy, kBlue);
    dc.TextOutBeside(p.Sx, p.Sy, 5, -10, std::to_string(i));
  }
}

void PaintFaceView(const WireObject& object, DeviceContext& dc, std::int16_t selected,
                   const Pen& highlight, const Pen& plain, const LineStyle& style) {
  if (IsPlainWireframe(style)) {
    for (int i = 1; i <= object.FaceCount; ++i) {
      if (i == selected) dc.SelectObject(highlight);
      object.DrawFace(dc, 0, 0, 0, static_cast<std::uint16_t>(i));
      dc.SelectObject(plain);
    }
    return;
  }
  if (!object.Valid || !object.Project) return;
  const Visibility& v = EdgesIn(object, style);
  const bool hasSelected = selected >= 1 && selected <= object.FaceCount && selected <= MaxFaces;
  const Face* chosen = hasSelected ? &object.Faces[selected - 1] : nullptr;
  const auto ofChosen = [&](const ObjectEdge& e) {
    if (!chosen) return false;
    const std::uint16_t c[5] = {chosen->V1, chosen->V2, chosen->V3, chosen->V4, chosen->V1};
    for (int i = 0; i < 4; ++i)
      if ((c[i] == e.a && c[i + 1] == e.b) || (c[i] == e.b && c[i + 1] == e.a)) return true;
    return false;
  };
  DrawEdges(object, v, dc, plain, style.hidden == HiddenLines::Dashed, [&](const ObjectEdge& e) {
    return (e.sharp || !style.sharpOnly) && !ofChosen(e);
  });
  if (!chosen) return;
  // The selected face last and whole, its hidden pieces dashed in every mode, so that it can
  // always be found.
  DrawEdges(object, v, dc, highlight, style.hidden != HiddenLines::Shown, ofChosen);
  dc.SelectObject(plain);
}

void PaintRotationView(const WireObject& object, DeviceContext& dc, const Pen& pen,
                       const LineStyle& style) {
  dc.SelectObject(pen);
  PaintMainView(object, dc, style);
}
