#include "output/svg_context.h"

#include <charconv>
#include <cstring>
#include <cstdint>
#include <string_view>
#include <utility>

#include "file/xml_text.h"
#include "output/label_estimate.h"

// A drawing has thousands of elements, so each is appended in place, without the temporary
// strings of its parts.

namespace {

// ` name="value"` written at `at`, which has room for it; returns where it ends.
template <std::size_t N>
char* PutAttr(char* at, const char (&name)[N], int value) {
  *at++ = ' ';
  std::memcpy(at, name, N - 1);
  at += N - 1;
  *at++ = '=';
  *at++ = '"';
  at = std::to_chars(at, at + 11, value).ptr;  // an int has at most 11 characters
  *at++ = '"';
  return at;
}

// `#rrggbb` written at `at`; returns where it ends.
char* PutHex(char* at, Rgb color) {
  static constexpr char kDigits[] = "0123456789abcdef";
  *at++ = '#';
  for (const std::uint8_t part : {color.r, color.g, color.b}) {
    *at++ = kDigits[part >> 4];
    *at++ = kDigits[part & 15];
  }
  return at;
}

template <std::size_t N>
void AppendAttr(std::string& out, const char (&name)[N], int value) {
  char text[N + 16];
  out.append(text, PutAttr(text, name, value));
}

template <std::size_t N>
std::string Attr(const char (&name)[N], int value) {
  std::string out;
  AppendAttr(out, name, value);
  return out;
}

// ` name="12.35"`: two decimals, never "-0.00".
template <std::size_t N>
void AppendDecimal(std::string& out, const char (&name)[N], double value) {
  char text[64];
  auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2);
  if (error != std::errc()) end = text;  // beyond any picture: the attribute stays empty
  std::string_view digits(text, static_cast<std::size_t>(end - text));
  if (digits == "-0.00") digits.remove_prefix(1);
  out += ' ';
  out.append(name, N - 1);
  out += "=\"";
  out += digits;
  out += '"';
}

void AppendHex(std::string& out, Rgb color) {
  char text[8];
  out.append(text, PutHex(text, color));
}

// The longest <line> element DrawSegment writes: five numbers of at most 11 characters, their
// names, the colour, the round ends and the half-pixel shift.
constexpr std::size_t kLongestLine = 176;

// A line element put together in one buffer and appended once, as a drawing holds thousands.
class LineText {
 public:
  // Words known when compiled, copied as a few moves each.
  template <std::size_t N>
  LineText& Put(const char (&text)[N]) {
    std::memcpy(at_, text, N - 1);
    at_ += N - 1;
    return *this;
  }
  template <std::size_t N>
  LineText& Attr(const char (&name)[N], int value) {
    at_ = PutAttr(at_, name, value);
    return *this;
  }
  LineText& Hex(Rgb color) {
    at_ = PutHex(at_, color);
    return *this;
  }
  void AppendTo(std::string& out) const {
    out.append(text_, static_cast<std::size_t>(at_ - text_));
  }

 private:
  // Five numbers of at most 11 characters each, their names and the fixed words: well
  // under this.
  char text_[256];
  char* at_ = text_;
};

}  // namespace

std::string HexColor(Rgb color) {
  std::string text;
  AppendHex(text, color);
  return text;
}

void SvgContext::GroupedLine(const Segment& segment) {
  const Pen& pen = SelectedPen();
  std::string& out = pen.dashed ? hidden_ : visible_;
  const PicturePoint from = EndInPicture(segment.from, pen.width);
  const PicturePoint to = EndInPicture(segment.to, pen.width);
  out += "<line";
  AppendDecimal(out, "x1", from.x);
  AppendDecimal(out, "y1", from.y);
  AppendDecimal(out, "x2", to.x);
  AppendDecimal(out, "y2", to.y);
  out += " stroke=\"";
  AppendHex(out, pen.color);
  out += '"';
  AppendAttr(out, "stroke-width", pen.width);
  // Round ends would lengthen every dash.
  if (pen.width > 1 && !pen.dashed) out += " stroke-linecap=\"round\"";
  out += "/>\n";
}

void SvgContext::DrawSegment(const Segment& segment) {
  if (grouped_) return GroupedLine(segment);
  // On a window's surface a line of odd width runs through the centres of the pixels it
  // joins, an even one along their corners, and wide pens have round ends.
  const Pen& pen = SelectedPen();
  LineText line;
  line.Put("<line")
      .Attr("x1", segment.from.x)
      .Attr("y1", segment.from.y)
      .Attr("x2", segment.to.x)
      .Attr("y2", segment.to.y)
      .Put(" stroke=\"")
      .Hex(pen.color)
      .Put("\"")
      .Attr("stroke-width", pen.width);
  if (pen.width > 1) line.Put(" stroke-linecap=\"round\"");
  if (pen.width % 2 == 1) line.Put(" transform=\"translate(0.5 0.5)\"");
  line.Put("/>\n").AppendTo(body_);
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
           " fill=\"#000000\">" + EscapeXml(text) + "</text>\n";
}

std::string SvgContext::Header(int width, int height) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\"" +
         Attr("width", width) + Attr("height", height) + " viewBox=\"0 0 " +
         std::to_string(width) + " " + std::to_string(height) +
         "\" shape-rendering=\"crispEdges\">\n" + "<rect" + Attr("width", width) +
         Attr("height", height) + " fill=\"#ffffff\"/>\n";
}

std::string SvgContext::Document(int width, int height) const {
  std::string doc;
  doc.reserve(body_.size() + visible_.size() + hidden_.size() + 512);
  doc += Header(width, height);
  if (grouped_) {
    // The dashed lines first, so that a visible line crossing them is never broken by a dash.
    if (!hidden_.empty()) doc += "<g id=\"hidden\" stroke-dasharray=\"4 3\">\n" + hidden_ + "</g>\n";
    doc += "<g id=\"visible\">\n" + visible_ + "</g>\n";
  }
  doc += body_;
  doc += "</svg>\n";
  return doc;
}

std::string SvgContext::TakeDocument(int width, int height) {
  if (grouped_) return Document(width, height);
  // The body is most of the file: the header goes in front of it where it lies.
  body_.insert(0, Header(width, height));
  body_ += "</svg>\n";
  return std::move(body_);
}

void SvgContext::Reserve(std::size_t calls) {
  // Room that is never written costs no memory, so each call may have the longest line's.
  if (!grouped_) body_.reserve(calls * kLongestLine + 1024);
}
