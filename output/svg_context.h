#pragma once
// A device context that writes an SVG drawing: one element per drawing call, in call order;
// or, grouped (a drawing with hidden lines judged or smooth edges left out), the lines in two
// groups between their exact points.
#include <string>

#include "platform/device_context.h"
#include "output/vector_position.h"

class SvgContext final : public SegmentContext {
 public:
  // Grouped, the solid lines go to <g id="visible"> and the dashed ones to
  // <g id="hidden" stroke-dasharray="4 3">, with coordinates of two decimals; pixels and labels
  // follow the groups, in call order.
  explicit SvgContext(bool grouped = false) : grouped_(grouped) {}
  // A 1 x 1 <rect>.
  void SetPixel(int x, int y, Rgb color) override;
  // A white <rect> as the label's box, then the <text>.
  void TextOut(int x, int y, std::string_view text) override;

  // The standalone file: the drawing on a white background of the given size.
  std::string Document(int width, int height) const;

 private:
  // A <line> with the selected pen's colour and width.
  void DrawSegment(const Segment& segment) override;
  void GroupedLine(const Segment& segment);

  bool grouped_;
  std::string body_;
  std::string visible_, hidden_;  // grouped: the lines of each group
};

// "#rrggbb".
std::string HexColor(Rgb color);
