#pragma once
// Solid lines 1 and 2 pixels wide, drawn straight into a QImage's pixels: no painter, no
// antialiasing, the same pixels every time.
#include <QImage>
#include <cstdint>

// Lights the steps of the line from (x0, y0) to (x1, y1) in `color`, clipped to the image.
// The 1-pixel line takes Bresenham's steps from the start point and leaves out the end point,
// so the joints of a polyline are lit once. A line of width 2 lights, for each of those
// pixels, also its neighbour across the line's minor axis, always on the same side: the pixel
// below on a line that runs mostly across (|dx| >= |dy|), the pixel to the right on one that
// runs mostly up or down. `width` is 1 or 2; the caller draws wider pens otherwise.
void RasterLine(QImage& image, std::int64_t x0, std::int64_t y0, std::int64_t x1,
                std::int64_t y1, int width, QRgb color);

// The same steps dashed: of every seven steps from the start point the first four are lit
// and the next three left out, whatever the line's direction.
inline constexpr int kDashOn = 4, kDashPeriod = 7;
void RasterDashedLine(QImage& image, std::int64_t x0, std::int64_t y0, std::int64_t x1,
                      std::int64_t y1, int width, QRgb color);
