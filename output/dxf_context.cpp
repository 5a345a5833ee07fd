#include "output/dxf_context.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "output/label_estimate.h"

namespace {

constexpr const char* kLabelLayer = "LABELS";

// The CAD colour number that shows a pen colour; 7 is black on white, white on black.
int ColorNumber(Rgb color) {
  if (color == kRed) return 1;
  if (color == kBlue) return 5;
  return 7;
}

class DxfWriter {
 public:
  void Group(int code, std::string_view value) {
    char head[8];
    std::snprintf(head, sizeof head, "%3d\r\n", code);
    text_ += head;
    text_ += value;
    text_ += "\r\n";
  }
  void Group(int code, int value) { Group(code, std::to_string(value)); }
  void Real(int code, int value) { Group(code, std::to_string(value) + ".0"); }
  // A point in the drawing's plane: X, Y and Z under the codes base, base + 10, base + 20.
  void Point(int base, int x, int y) {
    Real(base, x);
    Real(base + 10, y);
    Real(base + 20, 0);
  }
  std::string Take() { return std::move(text_); }

 private:
  std::string text_;
};

}  // namespace

std::string DxfLayerName(Rgb color) {
  if (color == kBlack) return "BLACK";
  if (color == kRed) return "RED";
  if (color == kBlue) return "BLUE";
  char name[16];
  std::snprintf(name, sizeof name, "RGB_%02X%02X%02X", color.r, color.g, color.b);
  return name;
}

const std::string& DxfContext::LayerOf(Rgb color) {
  const std::string name = DxfLayerName(color);
  auto it = std::find_if(layers_.begin(), layers_.end(),
                         [&](const auto& layer) { return layer.first == name; });
  if (it == layers_.end()) {
    layers_.emplace_back(name, ColorNumber(color));
    it = layers_.end() - 1;
  }
  return it->first;
}

void DxfContext::DrawSegment(int x0, int y0, int x1, int y1) {
  entities_.push_back(Entity{Kind::Line, LayerOf(SelectedPen().color), x0, y0, x1, y1, {}});
}

void DxfContext::SetPixel(int x, int y, Rgb color) {
  entities_.push_back(Entity{Kind::Point, LayerOf(color), x, y, x, y, {}});
}

void DxfContext::TextOut(int x, int y, std::string_view text) {
  if (std::none_of(layers_.begin(), layers_.end(),
                   [](const auto& layer) { return layer.first == kLabelLayer; }))
    layers_.emplace_back(kLabelLayer, 7);
  // A TEXT entity stands on its baseline.
  entities_.push_back(Entity{Kind::Text, kLabelLayer, x, y + kLabelBaseline, x,
                             y + kLabelBaseline, std::string(text)});
}

std::string DxfContext::Document(int width, int height) const {
  DxfWriter w;
  const auto up = [height](int y) { return height - y; };

  w.Group(0, "SECTION");
  w.Group(2, "HEADER");
  w.Group(9, "$ACADVER");
  w.Group(1, "AC1009");
  w.Group(9, "$EXTMIN");
  w.Point(10, 0, 0);
  w.Group(9, "$EXTMAX");
  w.Point(10, width, height);
  w.Group(0, "ENDSEC");

  w.Group(0, "SECTION");
  w.Group(2, "TABLES");
  w.Group(0, "TABLE");
  w.Group(2, "LTYPE");
  w.Group(70, 1);
  w.Group(0, "LTYPE");
  w.Group(2, "CONTINUOUS");
  w.Group(70, 0);
  w.Group(3, "Solid line");
  w.Group(72, 65);
  w.Group(73, 0);
  w.Group(40, "0.0");
  w.Group(0, "ENDTAB");
  w.Group(0, "TABLE");
  w.Group(2, "LAYER");
  w.Group(70, static_cast<int>(layers_.size()) + 1);
  w.Group(0, "LAYER");  // layer 0 always exists
  w.Group(2, "0");
  w.Group(70, 0);
  w.Group(62, 7);
  w.Group(6, "CONTINUOUS");
  for (const auto& [name, color] : layers_) {
    w.Group(0, "LAYER");
    w.Group(2, name);
    w.Group(70, 0);
    w.Group(62, color);
    w.Group(6, "CONTINUOUS");
  }
  w.Group(0, "ENDTAB");
  w.Group(0, "ENDSEC");

  w.Group(0, "SECTION");
  w.Group(2, "ENTITIES");
  for (const Entity& e : entities_) {
    switch (e.kind) {
      case Kind::Line:
        w.Group(0, "LINE");
        w.Group(8, e.layer);
        w.Point(10, e.x1, up(e.y1));
        w.Point(11, e.x2, up(e.y2));
        break;
      case Kind::Point:
        w.Group(0, "POINT");
        w.Group(8, e.layer);
        w.Point(10, e.x1, up(e.y1));
        break;
      case Kind::Text:
        w.Group(0, "TEXT");
        w.Group(8, e.layer);
        w.Point(10, e.x1, up(e.y1));
        w.Real(40, kLabelCapHeight);
        w.Group(1, e.text);
        break;
    }
  }
  w.Group(0, "ENDSEC");
  w.Group(0, "EOF");
  return w.Take();
}
