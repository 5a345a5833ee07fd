#pragma once
// A device context that writes an SVG drawing: one element per drawing call, in call order;
// or, grouped (a drawing with hidden lines judged or smooth edges left out), the lines in two
// groups between their exact points.
#include <string>

#include "platform/device_context.h"
#include "output/vector_position.h"

class SvgContext final : public DeviceContext {
 public:
  // Grouped, the solid lines go to <g id="visible"> and the dashed ones to
  // <g id="hidden" stroke-dasharray="4 3">, with coordinates of two decimals; pixels and labels
  // follow the groups, in call order.
  explicit SvgContext(bool grouped = false) : grouped_(grouped) {}
  void MoveTo(int x, int y) override;
  // A <line> with the selected pen's colour and width.
  void LineTo(int x, int y) override;
  void NextPointExact(double x, double y) override { position_.Tell(x, y); }
  Pen SelectObject(const Pen& pen) override;
  // A 1 x 1 <rect>.
  void SetPixel(int x, int y, Rgb color) override;
  // A white <rect> as the label's box, then the <text>.
  void TextOut(int x, int y, std::string_view text) override;

  // The standalone file: the drawing on a white background of the given size.
  std::string Document(int width, int height) const;

 private:
  void GroupedLine(const VectorSegment& segment);

  bool grouped_;
  std::string body_;
  std::string visible_, hidden_;  // grouped: the lines of each group
  VectorPosition position_;
  Pen pen_ = kDefaultPen;
  int x_ = 0, y_ = 0;
};

// "#rrggbb".
std::string HexColor(Rgb color);
