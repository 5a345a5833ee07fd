#include "output/pdf_context.h"

#include <charconv>
#include <cstdio>
#include <utility>
#include <vector>

#include "output/label_estimate.h"

// The file is PDF 1.4 in plain text: a catalogue, one page, its drawing and the standard
// Helvetica font, which every reader has, so nothing is embedded.

namespace {

// A number with at most four decimals and no trailing zeros, as PDF writes reals.
void AppendNumber(std::string& out, double value) {
  char text[64];
  auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 4);
  if (error != std::errc()) {
    out += '0';
    return;
  }
  char* last = end;
  if (std::string_view(text, end - text).find('.') != std::string_view::npos) {
    while (last[-1] == '0') --last;
    if (last[-1] == '.') --last;
  }
  std::string_view digits(text, last - text);
  if (digits == "-0") digits = "0";
  out += digits;
}

void AppendNumbers(std::string& out, std::initializer_list<double> values, std::string_view op) {
  for (const double value : values) {
    AppendNumber(out, value);
    out += ' ';
  }
  out += op;
  out += '\n';
}

void AppendColor(std::string& out, Rgb color, std::string_view op) {
  AppendNumbers(out, {color.r / 255.0, color.g / 255.0, color.b / 255.0}, op);
}

// A label as a PDF string in the font's Latin-1 encoding: a character it cannot show becomes
// "?".
std::string PdfString(std::string_view utf8) {
  const auto continuation = [](unsigned char c) { return (c & 0xC0) == 0x80; };
  std::string out = "(";
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    unsigned code = c < 0x20 ? '?' : c;
    if (c >= 0x80) {
      code = '?';
      if ((c & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
        const unsigned two = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
        if (two >= 0xA0) code = two;
      }
      while (i + 1 < utf8.size() && continuation(static_cast<unsigned char>(utf8[i + 1]))) ++i;
    }
    if (code == '(' || code == ')' || code == '\\') out += '\\';
    out += static_cast<char>(code);
  }
  return out + ")";
}

}  // namespace

void PdfContext::ApplyPen() {
  const Pen& pen = SelectedPen();
  if (penApplied_ && applied_ == pen) return;
  AppendColor(content_, pen.color, "RG");
  AppendNumbers(content_, {static_cast<double>(pen.width)}, "w");
  // Wide solid pens have round ends, as on a window's surface; dashes keep square cut ones.
  content_ += pen.width > 1 && !pen.dashed ? "1 J\n" : "0 J\n";
  content_ += pen.dashed ? "[4 3] 0 d\n" : "[] 0 d\n";
  applied_ = pen;
  penApplied_ = true;
}

// Where a line's end goes on the page. A window draws a wide pen of even width as the thin line
// with its neighbours below and to the right, so the page moves such a line there by half a
// pixel.
PicturePoint PdfContext::EndOnPage(const SegmentEnd& end) const {
  const int width = SelectedPen().width;
  PicturePoint point = EndInPicture(end, width);
  if (width % 2 == 0) point.x += 0.5, point.y += 0.5;
  return point;
}

void PdfContext::DrawSegment(const Segment& segment) {
  ApplyPen();
  const PicturePoint from = EndOnPage(segment.from);
  const PicturePoint to = EndOnPage(segment.to);
  AppendNumbers(content_, {from.x, from.y}, "m");
  AppendNumbers(content_, {to.x, to.y}, "l S");
}

void PdfContext::SetPixel(int x, int y, Rgb color) {
  AppendColor(content_, color, "rg");
  AppendNumbers(content_, {double(x), double(y), 1, 1}, "re f");
}

void PdfContext::TextOut(int x, int y, std::string_view text) {
  const TextBox box = EstimatedLabelBox(text);
  content_ += "1 g\n";
  AppendNumbers(content_, {double(x), double(y), double(box.width), double(box.height)}, "re f");
  // The page is turned upside down for the drawing; the text matrix turns the letters back.
  content_ += "0 g\nBT /F1 ";
  AppendNumbers(content_, {double(kLabelFontSize)}, "Tf");
  AppendNumbers(content_, {1, 0, 0, -1, double(x), double(y + kLabelBaseline)}, "Tm");
  content_ += PdfString(text) + " Tj ET\n";
}

std::string PdfContext::Document(int width, int height) const {
  // The drawing in the canvas's coordinates: y down from the page's upper edge.
  std::string page = "1 0 0 -1 0 ";
  AppendNumbers(page, {double(height)}, "cm");
  page += "1 g\n";
  AppendNumbers(page, {0, 0, double(width), double(height)}, "re f");
  page += content_;

  std::string size;
  AppendNumbers(size, {double(width), double(height)}, "");
  size.resize(size.size() - 2);  // the trailing space and line end
  const std::string objects[] = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + size +
          "] /Resources << /Font << /F1 5 0 R >> >> /Contents 4 0 R >>",
      "<< /Length " + std::to_string(page.size()) + " >>\nstream\n" + page + "endstream",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
  };
  std::string doc = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < std::size(objects); ++i) {
    offsets.push_back(doc.size());
    doc += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const std::size_t xref = doc.size();
  doc += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
  for (const std::size_t offset : offsets) {
    char entry[24];
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    doc += entry;
  }
  doc += "trailer\n<< /Size " + std::to_string(offsets.size() + 1) +
         " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  return doc;
}
