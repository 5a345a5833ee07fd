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
  // The same, made from the drawing itself where it can be, which leaves the context empty.
  std::string TakeDocument(int width, int height);
  // Room for a drawing of `calls` calls, made before it is drawn.
  void Reserve(std::size_t calls);

 private:
  // A <line> with the selected pen's colour and width.
  void DrawSegment(const Segment& segment) override;
  void GroupedLine(const Segment& segment);
  // The XML declaration, the <svg> element's start and the white background.
  static std::string Header(int width, int height);

  bool grouped_;
  std::string body_;
  std::string visible_, hidden_;  // grouped: the lines of each group
};

// "#rrggbb".
std::string HexColor(Rgb color);
