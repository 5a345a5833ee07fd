#pragma once
// What each window draws of an object, through any device context, in a line style (the
// plain wireframe by default). The windows paint with these, and so does the exporter, so a
// picture is drawn by one piece of code wherever it goes.
#include <cstdint>

#include "model/line_style.h"
#include "platform/device_context.h"

struct WireObject;

// The pens the windows give these views: the face tree's selected face and the faces after
// it, and the rotation view's faces.
inline constexpr Pen kFaceHighlightPen = CreatePen(2, kBlue);
inline constexpr Pen kFacePlainPen = CreatePen(1, kBlack);
inline constexpr Pen kRotationViewPen = CreatePen(2, kRed);

// In the plain wireframe each view draws as described below, face by face. In any other style
// each edge is drawn once, the smooth ones left out when only sharp edges are asked for, and
// hidden pieces drawn dashed (DashedPen) or left out; runs of an edge are drawn through the
// object's projection from the points they end at.

// The main window: every face with the pen the context has.
void PaintMainView(const WireObject& object, DeviceContext& dc, const LineStyle& style = {});

// The vertex tree: every face, then for each vertex 1 to VertexCount a blue pixel at its
// projection and its number with the label's upper-left corner at (sx + 5, sy - 10). With
// hidden lines removed, only the vertices that are seen get their pixel and number.
void PaintVertexView(const WireObject& object, DeviceContext& dc,
                     const LineStyle& style = {});

// The face tree: faces in number order; the face numbered `selected` with `highlight`, every
// face after it with `plain`, the faces before it with the context's pen. In any other style
// the edges with `plain`, then those of the selected face with `highlight`, its hidden pieces
// dashed whether hidden lines are dashed or removed.
void PaintFaceView(const WireObject& object, DeviceContext& dc, std::int16_t selected,
                   const Pen& highlight, const Pen& plain, const LineStyle& style = {});

// The rotation view: every face with `pen`.
void PaintRotationView(const WireObject& object, DeviceContext& dc, const Pen& pen,
                       const LineStyle& style = {});
