/*
 * Records drawing calls as SVG text. Lines, pixels and labels are appended to `body_` in call
 * order, so later ones cover earlier ones, while MoveTo and SelectObject only change the point and
 * pen that the next LineTo uses. Document wraps what has gathered so far and leaves it in place.
 */
#include "tools/export/svg_context.h"

#include <cstdio>
#include <utility>

#include "tools/export/label_estimate.h"

namespace {

std::string Escaped(std::string_view text) {
  std::string out;
  // Works byte by byte: the bytes of a multibyte UTF-8 character never equal one of these four, so
  // they pass unchanged.
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string Attr(const char* name, int value) {
  return std::string(" ") + name + "=\"" + std::to_string(value) + "\"";
}

}  // namespace

std::string HexColor(Rgb color) {
  // Room for "#", six digits and the terminator: 255, 0, 128 gives "#ff0080".
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", color.r, color.g, color.b);
  return text;
}

void SvgContext::MoveTo(int x, int y) {
  x_ = x;
  y_ = y;
}

void SvgContext::LineTo(int x, int y) {
  // On a window's surface a line of odd width runs through the centres of the pixels it
  // joins, an even one along their corners, and wide pens have round ends.
  body_ += "<line" + Attr("x1", x_) + Attr("y1", y_) + Attr("x2", x) + Attr("y2", y) +
           " stroke=\"" + HexColor(pen_.color) + "\"" + Attr("stroke-width", pen_.width);
  if (pen_.width > 1) body_ += " stroke-linecap=\"round\"";
  // The shift keeps the coordinates whole numbers: a line of width 1 from (10, 20) starts at
  // (10.5, 20.5).
  if (pen_.width % 2 == 1) body_ += " transform=\"translate(0.5 0.5)\"";
  body_ += "/>\n";
  // The end becomes the current point, so a chain of LineTo calls needs one MoveTo.
  x_ = x;
  y_ = y;
}

// Hands back the replaced pen, so the caller can select it again afterwards.
Pen SvgContext::SelectObject(const Pen& pen) { return std::exchange(pen_, pen); }

void SvgContext::SetPixel(int x, int y, Rgb color) {
  body_ += "<rect" + Attr("x", x) + Attr("y", y) + " width=\"1\" height=\"1\" fill=\"" +
           HexColor(color) + "\"/>\n";
}

void SvgContext::TextOut(int x, int y, std::string_view text) {
  const TextBox box = EstimatedLabelBox(text);
  // The white box comes before its text and hides what was drawn beneath the label.
  body_ += "<rect" + Attr("x", x) + Attr("y", y) + Attr("width", box.width) +
           Attr("height", box.height) + " fill=\"#ffffff\"/>";
  // SVG places text by its baseline, while `y` is the top of the box, hence kLabelBaseline.
  body_ += "<text" + Attr("x", x) + Attr("y", y + kLabelBaseline) +
           " font-family=\"DejaVu Sans, sans-serif\"" + Attr("font-size", kLabelFontSize) +
           " fill=\"#000000\">" + Escaped(text) + "</text>\n";
}

std::string SvgContext::Document(int width, int height) const {
  std::string doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  doc += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\"" + Attr("width", width) +
         Attr("height", height) + " viewBox=\"0 0 " + std::to_string(width) + " " +
         std::to_string(height) + "\" shape-rendering=\"crispEdges\">\n";
  doc += "<rect" + Attr("width", width) + Attr("height", height) + " fill=\"#ffffff\"/>\n";
  doc += body_;
  doc += "</svg>\n";
  return doc;
}
