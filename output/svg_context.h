#pragma once
// A device context that writes an SVG drawing: one element per drawing call, in call order.
#include <string>

#include "platform/device_context.h"

class SvgContext final : public SegmentContext {
 public:
  // A 1 x 1 <rect>.
  void SetPixel(int x, int y, Rgb color) override;
  // A white <rect> as the label's box, then the <text>.
  void TextOut(int x, int y, std::string_view text) override;

  // The standalone file: the drawing on a white background of the given size.
  std::string Document(int width, int height) const;

 private:
  // A <line> with the selected pen's colour and width.
  void DrawSegment(int x0, int y0, int x1, int y1) override;

  std::string body_;
};

// "#rrggbb".
std::string HexColor(Rgb color);
