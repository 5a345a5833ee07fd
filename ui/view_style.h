#pragma once
// The line style the editor's drawing windows draw in: one for the four windows, chosen in
// the View menu, plain wireframe at start. Not part of the object: undo never records it.
#include "model/line_style.h"

const LineStyle& ViewLineStyle();
void SetViewLineStyle(const LineStyle& style);
