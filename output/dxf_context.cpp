#include "output/dxf_context.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>

#include "output/label_estimate.h"

namespace {

constexpr const char* kLabelLayer = "LABELS";
constexpr const char* kVisibleLayer = "VISIBLE";
constexpr const char* kHiddenLayer = "HIDDEN";
constexpr int kByLayer = 256;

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
  // A whole number as "12.0"; any other as the shortest text that reads back the same.
  void Real(int code, double value) {
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
      return Group(code, std::to_string(static_cast<long long>(value)) + ".0");
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    Group(code, error == std::errc() ? std::string_view(text, end - text) : "0.0");
  }
  // A point in the drawing's plane: X, Y and Z under the codes base, base + 10, base + 20.
  void Point(int base, double x, double y) {
    Real(base, x);
    Real(base + 10, y);
    Real(base + 20, 0);
  }
  std::string Take() { return std::move(text_); }

 private:
  std::string text_;
};

void LineType(DxfWriter& w, std::string_view name, std::string_view description,
              std::initializer_list<double> dashes) {
  double length = 0;
  for (const double dash : dashes) length += std::fabs(dash);
  w.Group(0, "LTYPE");
  w.Group(2, name);
  w.Group(70, 0);
  w.Group(3, description);
  w.Group(72, 65);
  w.Group(73, static_cast<int>(dashes.size()));
  w.Real(40, length);
  for (const double dash : dashes) w.Real(49, dash);
}

// Canvas coordinates, y down, into the file's: y up from the lower edge, or from the
// projection's origin in the object's units.
struct FileOrigin {
  double left, top;
  void Point(DxfWriter& w, int base, double x, double y) const {
    w.Point(base, x - left, top - y);
  }
};

void WriteHeader(DxfWriter& w, const FileOrigin& origin, int width, int height) {
  w.Group(0, "SECTION");
  w.Group(2, "HEADER");
  w.Group(9, "$ACADVER");
  w.Group(1, "AC1009");
  w.Group(9, "$EXTMIN");
  origin.Point(w, 10, 0, height);
  w.Group(9, "$EXTMAX");
  origin.Point(w, 10, width, 0);
  w.Group(0, "ENDSEC");
}

// The line types (DASHED only where a layer draws hidden lines) and the layers, layer 0 first.
void WriteTables(DxfWriter& w, const std::vector<std::pair<std::string, int>>& layers,
                 bool dashes) {
  w.Group(0, "SECTION");
  w.Group(2, "TABLES");
  w.Group(0, "TABLE");
  w.Group(2, "LTYPE");
  w.Group(70, dashes ? 2 : 1);
  LineType(w, "CONTINUOUS", "Solid line", {});
  // 4 drawn and 3 left out, as the windows dash a hidden line at actual size.
  if (dashes) LineType(w, "DASHED", "Dashed __ __ __", {4.0, -3.0});
  w.Group(0, "ENDTAB");
  w.Group(0, "TABLE");
  w.Group(2, "LAYER");
  w.Group(70, static_cast<int>(layers.size()) + 1);
  w.Group(0, "LAYER");  // layer 0 always exists
  w.Group(2, "0");
  w.Group(70, 0);
  w.Group(62, 7);
  w.Group(6, "CONTINUOUS");
  for (const auto& [name, color] : layers) {
    w.Group(0, "LAYER");
    w.Group(2, name);
    w.Group(70, 0);
    w.Group(62, color);
    w.Group(6, name == kHiddenLayer ? "DASHED" : "CONTINUOUS");
  }
  w.Group(0, "ENDTAB");
  w.Group(0, "ENDSEC");
}

}  // namespace

std::string DxfLayerName(Rgb color) {
  if (color == kBlack) return "BLACK";
  if (color == kRed) return "RED";
  if (color == kBlue) return "BLUE";
  char name[16];
  std::snprintf(name, sizeof name, "RGB_%02X%02X%02X", color.r, color.g, color.b);
  return name;
}

void DxfContext::UseLayer(const char* name, int color) {
  if (std::none_of(layers_.begin(), layers_.end(),
                   [&](const auto& layer) { return layer.first == name; }))
    layers_.emplace_back(name, color);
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

// A line's end on the canvas: exact where it is known and the form asks for it, else its pixel.
// In the object's units an exact point is taken wherever it is a finite point (the pixels of
// a far object wrap around); in pixels only where it lies in its pixel.
double DxfContext::End(const SegmentEnd& end, bool y) const {
  std::optional<ExactPoint> exact;
  if (form_.modelUnits && end.exact && std::isfinite(end.exact->x) && std::isfinite(end.exact->y))
    exact = end.exact;
  else if (form_.pieces || form_.modelUnits)
    exact = ExactInPixel(end);
  if (exact) return y ? exact->y : exact->x;
  return y ? end.y : end.x;
}

void DxfContext::DrawSegment(const Segment& s) {
  const Pen& pen = SelectedPen();
  Entity line{Kind::Line, {}, End(s.from, false), End(s.from, true), End(s.to, false),
              End(s.to, true), kByLayer, {}};
  if (form_.pieces) {
    const char* layer = pen.dashed ? kHiddenLayer : kVisibleLayer;
    UseLayer(kVisibleLayer, 7);
    if (pen.dashed) UseLayer(kHiddenLayer, 7);
    line.layer = layer;
    if (ColorNumber(pen.color) != 7) line.color = ColorNumber(pen.color);
  } else {
    line.layer = LayerOf(pen.color);
  }
  entities_.push_back(std::move(line));
}

void DxfContext::SetPixel(int x, int y, Rgb color) {
  entities_.push_back(Entity{Kind::Point, LayerOf(color), double(x), double(y), double(x),
                             double(y), kByLayer, {}});
}

void DxfContext::TextOut(int x, int y, std::string_view text) {
  UseLayer(kLabelLayer, 7);
  // A TEXT entity stands on its baseline.
  const double baseline = y + kLabelBaseline;
  entities_.push_back(Entity{Kind::Text, kLabelLayer, double(x), baseline, double(x), baseline,
                             kByLayer, std::string(text)});
}

std::string DxfContext::Document(int width, int height) const {
  DxfWriter w;
  const FileOrigin origin{form_.modelUnits ? form_.originX : 0,
                          form_.modelUnits ? form_.originY : static_cast<double>(height)};
  const bool dashes = std::any_of(layers_.begin(), layers_.end(),
                                  [](const auto& layer) { return layer.first == kHiddenLayer; });
  WriteHeader(w, origin, width, height);
  WriteTables(w, layers_, dashes);
  w.Group(0, "SECTION");
  w.Group(2, "ENTITIES");
  for (const Entity& e : entities_) {
    switch (e.kind) {
      case Kind::Line:
        w.Group(0, "LINE");
        w.Group(8, e.layer);
        if (e.color != kByLayer) w.Group(62, e.color);
        origin.Point(w, 10, e.x1, e.y1);
        origin.Point(w, 11, e.x2, e.y2);
        break;
      case Kind::Point:
        w.Group(0, "POINT");
        w.Group(8, e.layer);
        origin.Point(w, 10, e.x1, e.y1);
        break;
      case Kind::Text:
        w.Group(0, "TEXT");
        w.Group(8, e.layer);
        origin.Point(w, 10, e.x1, e.y1);
        w.Real(40, kLabelCapHeight);
        w.Group(1, e.text);
        break;
    }
  }
  w.Group(0, "ENDSEC");
  w.Group(0, "EOF");
  return w.Take();
}
