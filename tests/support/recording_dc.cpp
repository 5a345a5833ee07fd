/*
 * Turns drawing calls into values that tests can compare. Each drawing method appends a record
 * stamped with the current pen, while SelectObject changes the pen for later records and adds
 * nothing to the calls themselves.
 */
#include "support/recording_dc.h"

#include <utility>

std::ostream& operator<<(std::ostream& os, const DcCall& call) {
  // Indexed by DcCall::Kind, so the names must keep the order of that enum.
  static const char* const kNames[] = {"MoveTo", "LineTo", "SetPixel", "TextOut"};
  os << kNames[call.kind] << "(" << call.x << ", " << call.y;
  if (call.kind == DcCall::SetPixel)
    os << ", rgb " << int{call.color.r} << "," << int{call.color.g} << "," << int{call.color.b};
  if (call.kind == DcCall::TextOut) os << ", \"" << call.text << "\"";
  return os << ") pen rgb " << int{call.pen.color.r} << "," << int{call.pen.color.g} << ","
            << int{call.pen.color.b} << " width " << call.pen.width;
}

void RecordingDC::MoveTo(int x, int y) { calls.push_back(DcCall::Move(x, y, pen)); }

void RecordingDC::LineTo(int x, int y) { calls.push_back(DcCall::Line(x, y, pen)); }

Pen RecordingDC::SelectObject(const Pen& next) {
  selected.push_back(next);
  return std::exchange(pen, next);
}

void RecordingDC::SetPixel(int x, int y, Rgb color) {
  calls.push_back(DcCall::Pixel(x, y, color, pen));
}

void RecordingDC::TextOut(int x, int y, std::string_view text) {
  calls.push_back(DcCall::Text(x, y, std::string(text), pen));
}
