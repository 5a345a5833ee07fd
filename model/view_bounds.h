#pragma once
// The boxes that a window's view fits: where an object's drawing lies, in the coordinates
// the projection gives.
#include "platform/view_transform.h"

struct WireObject;

// Every corner a face names (what the main window, the face tree and the rotation view
// draw); false when no face has a corner to draw.
bool FacesBounds(const WireObject& object, ViewRect& bounds);
// The faces' corners and every vertex 1 to VertexCount (what the vertex tree draws).
bool VerticesBounds(const WireObject& object, ViewRect& bounds);
// The box of every turn of the faces' corners about the axes through the origin: the
// rotation view keeps one fit however the copy is turned.
bool TurningBounds(const WireObject& object, ViewRect& bounds);
