#pragma once
// Drawing an object zoomed in at its true shape. The projection gives whole pixels, which a
// zoomed view would only magnify: an object of side 1 would show as a few pixels' steps. A
// copy scaled about the origin by a detail factor k projects to k times as many pixels
// about the origin's image, and a view k times smaller draws it where the object belongs.
#include "platform/view_transform.h"

struct WireObject;

// The largest factor that keeps every scaled corner inside the projection's 16-bit range;
// below 1 for an object whose corners lie outside it.
double FinestDetail(const WireObject& object);
// The detail factor for a view of `scale`: as much as the scale, so that a drawing pixel is
// a window pixel, but never more than FinestDetail; 1 (no copy) at scale 1 and below it,
// unless the object itself would leave the projection's range.
double DetailFactor(const WireObject& object, double scale);
// Makes `copy` a valid copy of `object` with every vertex slot multiplied by `factor`.
void CopyScaled(const WireObject& object, double factor, WireObject& copy);
// The view that draws the copy scaled by `factor` where `view` draws the object.
ViewTransform DetailView(const WireObject& object, const ViewTransform& view, double factor);
