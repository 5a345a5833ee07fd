#pragma once
// A device context that writes a one-page PDF of the drawing: vector lines with the pens'
// colours, widths and dashes, pixels as small squares, labels as text in a white box. The page
// is the canvas, one point to a pixel, so that it prints at the size the window shows it.
#include <string>

#include "platform/device_context.h"
#include "output/vector_position.h"

class PdfContext final : public SegmentContext {
 public:
  void SetPixel(int x, int y, Rgb color) override;
  void TextOut(int x, int y, std::string_view text) override;

  // The whole file for a canvas of the given size.
  std::string Document(int width, int height) const;

 private:
  void DrawSegment(const Segment& segment) override;
  void ApplyPen();
  PicturePoint EndOnPage(const SegmentEnd& end) const;

  std::string content_;  // the page's drawing, in the canvas's coordinates, y down
  bool penApplied_ = false;
  Pen applied_;
};
