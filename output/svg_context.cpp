#include "output/svg_context.h"

#include <charconv>
#include <utility>

#include "output/label_estimate.h"

// A drawing has thousands of elements, so each is appended in place, without the temporary
// strings of its parts.

namespace {

std::string Escaped(std::string_view text) {
  std::string out;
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

// ` name="value"`.
template <std::size_t N>
void AppendAttr(std::string& out, const char (&name)[N], int value) {
  char text[N + 16];
  char* at = text;
  *at++ = ' ';
  for (std::size_t i = 0; i + 1 < N; ++i) *at++ = name[i];
  *at++ = '=';
  *at++ = '"';
  at = std::to_chars(at, text + sizeof text - 1, value).ptr;  // room for the quote
  *at++ = '"';
  out.append(text, at);
}

template <std::size_t N>
std::string Attr(const char (&name)[N], int value) {
  std::string out;
  AppendAttr(out, name, value);
  return out;
}

void AppendHex(std::string& out, Rgb color) {
  static constexpr char kDigits[] = "0123456789abcdef";
  out += '#';
  for (const std::uint8_t part : {color.r, color.g, color.b}) {
    out += kDigits[part >> 4];
    out += kDigits[part & 15];
  }
}

}  // namespace

std::string HexColor(Rgb color) {
  std::string text;
  AppendHex(text, color);
  return text;
}

void SvgContext::DrawSegment(int x0, int y0, int x1, int y1) {
  // On a window's surface a line of odd width runs through the centres of the pixels it
  // joins, an even one along their corners, and wide pens have round ends.
  body_ += "<line";
  AppendAttr(body_, "x1", x0);
  AppendAttr(body_, "y1", y0);
  AppendAttr(body_, "x2", x1);
  AppendAttr(body_, "y2", y1);
  body_ += " stroke=\"";
  AppendHex(body_, SelectedPen().color);
  body_ += '"';
  AppendAttr(body_, "stroke-width", SelectedPen().width);
  if (SelectedPen().width > 1) body_ += " stroke-linecap=\"round\"";
  if (SelectedPen().width % 2 == 1) body_ += " transform=\"translate(0.5 0.5)\"";
  body_ += "/>\n";
}

void SvgContext::SetPixel(int x, int y, Rgb color) {
  body_ += "<rect";
  AppendAttr(body_, "x", x);
  AppendAttr(body_, "y", y);
  body_ += " width=\"1\" height=\"1\" fill=\"";
  AppendHex(body_, color);
  body_ += "\"/>\n";
}

void SvgContext::TextOut(int x, int y, std::string_view text) {
  const TextBox box = EstimatedLabelBox(text);
  body_ += "<rect" + Attr("x", x) + Attr("y", y) + Attr("width", box.width) +
           Attr("height", box.height) + " fill=\"#ffffff\"/>";
  body_ += "<text" + Attr("x", x) + Attr("y", y + kLabelBaseline) +
           " font-family=\"DejaVu Sans, sans-serif\"" + Attr("font-size", kLabelFontSize) +
           " fill=\"#000000\">" + Escaped(text) + "</text>\n";
}

std::string SvgContext::Document(int width, int height) const {
  std::string doc;
  doc.reserve(body_.size() + 512);
  doc += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  doc += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\"" + Attr("width", width) +
         Attr("height", height) + " viewBox=\"0 0 " + std::to_string(width) + " " +
         std::to_string(height) + "\" shape-rendering=\"crispEdges\">\n";
  doc += "<rect" + Attr("width", width) + Attr("height", height) + " fill=\"#ffffff\"/>\n";
  doc += body_;
  doc += "</svg>\n";
  return doc;
}
