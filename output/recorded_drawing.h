#pragma once
// A device context that keeps the calls of a drawing, to measure it and then draw it without
// drawing it twice (the hidden pieces of edges are found once).
#include <string>
#include <vector>

#include "platform/device_context.h"

class RecordedDrawing final : public DeviceContext {
 public:
  void MoveTo(int x, int y) override { calls_.push_back({Kind::Move, x, y}); }
  void LineTo(int x, int y) override { calls_.push_back({Kind::Line, x, y}); }
  Pen SelectObject(const Pen& pen) override;
  void SetPixel(int x, int y, Rgb color) override;
  void TextOut(int x, int y, std::string_view text) override;
  void TextOutBeside(int x, int y, int dx, int dy, std::string_view text) override;
  void NextPointExact(double x, double y) override;

  // Makes the same calls on `dc`, in order.
  void Replay(DeviceContext& dc) const;
  // How many calls were kept.
  std::size_t Calls() const { return calls_.size(); }
  // Room for `calls` calls before they are made.
  void Reserve(std::size_t calls) { calls_.reserve(calls); }

 private:
  enum class Kind { Move, Line, Pen, Pixel, Text, TextBeside, Exact };
  struct Call {
    Kind kind;
    int x = 0, y = 0;
    Pen pen = {};                 // Pen; Pixel: its colour
    double ex = 0, ey = 0;        // Exact; TextBeside: the label's distance from the point
    std::size_t text = 0;         // Text, TextBeside: its index in texts_
  };
  std::vector<Call> calls_;
  std::vector<std::string> texts_;
  Pen pen_ = kDefaultPen;
};
