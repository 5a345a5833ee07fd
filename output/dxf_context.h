#pragma once
// A device context that writes an ASCII DXF drawing (R12): segments as LINE entities, pixels
// as POINT entities, one layer per pen colour; labels as TEXT entities on the layer LABELS.
// Device units, with the Y axis turned to point up from the canvas's lower edge.
#include <string>
#include <vector>

#include "platform/device_context.h"

class DxfContext final : public SegmentContext {
 public:
  void SetPixel(int x, int y, Rgb color) override;
  void TextOut(int x, int y, std::string_view text) override;

  // The whole file for a canvas of the given size.
  std::string Document(int width, int height) const;

 private:
  enum class Kind { Line, Point, Text };
  struct Entity {
    Kind kind;
    std::string layer;
    int x1, y1, x2, y2;  // device coordinates
    std::string text;
  };
  void DrawSegment(int x0, int y0, int x1, int y1) override;
  const std::string& LayerOf(Rgb color);

  std::vector<Entity> entities_;
  std::vector<std::pair<std::string, int>> layers_;  // name and colour number, first use first
};

// The layer of a pen colour: BLACK, RED and BLUE for the program's pens, else RGB_RRGGBB.
std::string DxfLayerName(Rgb color);
