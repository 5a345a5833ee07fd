#pragma once
// The PNG output: the picture drawn through the editor's own Qt surface and device context.
#include "output/export_write.h"

// Starts the Qt application on first use, on the offscreen platform unless QT_QPA_PLATFORM
// names another. Canvases larger than kMaxPngSide on a side are refused.
RasterResult RenderPng(const WireObject& object, const ViewChoice& view, bool fit);

inline constexpr int kMaxPngSide = 16384;

// A thumbnail of the main view drawn with `lines` on white, `size` x `size`, scaled to fill it;
// blank when the object draws nothing.
RasterResult RenderThumbnail(const WireObject& object, int size, const LineStyle& lines);
