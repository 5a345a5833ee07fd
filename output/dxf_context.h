#pragma once
// A device context that writes an ASCII DXF drawing (R12): segments as LINE entities, pixels
// as POINT entities, one layer per pen colour; labels as TEXT entities on the layer LABELS.
// Device units, with the Y axis turned to point up from the canvas's lower edge; or the
// object's own units.
#include <string>
#include <vector>

#include "platform/device_context.h"
#include "output/vector_position.h"

// How the drawing is laid into the file.
struct DxfForm {
  // The lines on the layers VISIBLE and HIDDEN (drawn dashed), the pen's colour on each line,
  // between their exact points: for a drawing with hidden lines judged or smooth edges left out.
  bool pieces = false;
  // The object's own units, y up, from the projection's origin, exact where the drawing told
  // the points: a CAD program measures the object in it.
  bool modelUnits = false;
  // Where the projection's origin lies on the canvas, for the object's units.
  double originX = 320, originY = 240;
};

class DxfContext final : public SegmentContext {
 public:
  explicit DxfContext(DxfForm form = {}) : form_(form) {}
  void SetPixel(int x, int y, Rgb color) override;
  void TextOut(int x, int y, std::string_view text) override;

  // The whole file for a canvas of the given size.
  std::string Document(int width, int height) const;

 private:
  enum class Kind { Line, Point, Text };
  struct Entity {
    Kind kind;
    std::string layer;
    double x1, y1, x2, y2;  // canvas coordinates, y down
    int color;              // the entity's own colour number; 256: the layer's
    std::string text;
  };
  void DrawSegment(const Segment& segment) override;
  const std::string& LayerOf(Rgb color);
  void UseLayer(const char* name, int color);
  double End(const SegmentEnd& end, bool y) const;

  DxfForm form_;
  std::vector<Entity> entities_;
  std::vector<std::pair<std::string, int>> layers_;  // name and colour number, first use first
};

// The layer of a pen colour: BLACK, RED and BLUE for the program's pens, else RGB_RRGGBB.
std::string DxfLayerName(Rgb color);
