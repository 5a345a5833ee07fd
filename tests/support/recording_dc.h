#pragma once
// A device context that draws nothing and records every drawing call with the pen selected at
// that moment, so tests compare the exact sequence of calls.
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device_context.h"

struct DcCall {
  enum Kind { MoveTo, LineTo, SetPixel, TextOut } kind = MoveTo;
  int x = 0, y = 0;
  Pen pen;           // the pen selected when the call was made
  Rgb color;         // SetPixel only
  std::string text;  // TextOut only

  static DcCall Move(int x, int y, Pen pen = kDefaultPen) { return {MoveTo, x, y, pen, {}, {}}; }
  static DcCall Line(int x, int y, Pen pen = kDefaultPen) { return {LineTo, x, y, pen, {}, {}}; }
  static DcCall Pixel(int x, int y, Rgb color, Pen pen = kDefaultPen) {
    return {SetPixel, x, y, pen, color, {}};
  }
  static DcCall Text(int x, int y, std::string text, Pen pen = kDefaultPen) {
    return {TextOut, x, y, pen, {}, std::move(text)};
  }

  friend bool operator==(const DcCall&, const DcCall&) = default;
};

std::ostream& operator<<(std::ostream& os, const DcCall& call);

class RecordingDC : public DeviceContext {
 public:
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  Pen SelectObject(const Pen& pen) override;
  void SetPixel(int x, int y, Rgb color) override;
  void TextOut(int x, int y, std::string_view text) override;

  std::vector<DcCall> calls;  // drawing calls in order
  std::vector<Pen> selected;  // every pen passed to SelectObject, in order
  Pen pen = kDefaultPen;      // the pen selected now
};
