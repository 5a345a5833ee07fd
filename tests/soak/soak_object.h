#pragma once
// The object of the soak runs: full size, small on screen so that each of the many redraws
// is quick.
struct WireObject;

// 1300 vertices on a grid of whole coordinates of at most two digits, and 1300 faces, each a
// quad of grid points; every corner is a valid vertex numbered at most 999, so that each can
// be typed into the face dialog's three-digit fields.
void MakeSoakObject(WireObject& object);
