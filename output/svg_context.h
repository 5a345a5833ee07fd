#pragma once
// A device context that writes an SVG drawing: one element per drawing call, in call order.
#include <string>

#include "platform/device_context.h"

class SvgContext final : public DeviceContext {
 public:
  void MoveTo(int x, int y) override;
  // A <line> with the selected pen's colour and width.
  void LineTo(int x, int y) override;
  Pen SelectObject(const Pen& pen) override;
  // A 1 x 1 <rect>.
  void SetPixel(int x, int y, Rgb color) override;
  // A white <rect> as the label's box, then the <text>.
  void TextOut(int x, int y, std::string_view text) override;

  // The standalone file: the drawing on a white background of the given size.
  std::string Document(int width, int height) const;

 private:
  std::string body_;
  Pen pen_ = kDefaultPen;
  int x_ = 0, y_ = 0;
};

// "#rrggbb".
std::string HexColor(Rgb color);
