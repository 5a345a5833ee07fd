#pragma once
// How wide a top-level window must be for its caption to show whole in the title bar.
#include <QString>

// The caption in a bold face of the system font (title bars commonly use a bold face no
// larger than it), beside the frame's icon and three buttons, each taken as wide as the
// title bar is high, with a margin at both ends.
int CaptionFitWidth(const QString& caption);
