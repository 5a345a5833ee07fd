#pragma once
// Device contexts that serve the other outputs: one that measures what a drawing covers, and
// one that moves and scales a drawing on its way to another context.
#include <functional>
#include <string_view>

#include "platform/device_context.h"
#include "platform/view_transform.h"

// The size in pixels of a label's opaque box.
struct TextBox {
  int width = 0;
  int height = 0;
};
using TextExtentFn = std::function<TextBox(std::string_view text)>;

// Draws nothing; collects the bounds of every segment (widened by half its pen's width),
// pixel and label box: the pixels the drawing covers, inclusive at both ends.
class BoundsContext final : public SegmentContext {
 public:
  explicit BoundsContext(TextExtentFn extent) : extent_(std::move(extent)) {}
  void SetPixel(int x, int y, Rgb color) override;
  void TextOut(int x, int y, std::string_view text) override;

  const GrowingRect& Bounds() const { return bounds_; }

 private:
  void DrawSegment(const Segment& segment) override;

  TextExtentFn extent_;
  GrowingRect bounds_;
};

// Passes every call on to `target` with its coordinates mapped through `view`, rounded to the
// nearest pixel. Pens keep their width, so lines stay at least one pixel wide however far the
// drawing is shrunk.
class ViewContext final : public DeviceContext {
 public:
  ViewContext(DeviceContext& target, const ViewTransform& view) : target_(target), view_(view) {}
  void MoveTo(int x, int y) override { target_.MoveTo(X(x), Y(y)); }
  void LineTo(int x, int y) override { target_.LineTo(X(x), Y(y)); }
  Pen SelectObject(const Pen& pen) override { return target_.SelectObject(pen); }
  void SetPixel(int x, int y, Rgb color) override { target_.SetPixel(X(x), Y(y), color); }
  void TextOut(int x, int y, std::string_view text) override { target_.TextOut(X(x), Y(y), text); }
  void NextPointExact(double x, double y) override {
    target_.NextPointExact(view_.WindowX(x), view_.WindowY(y));
  }

 private:
  int X(int x) const { return static_cast<int>(view_.MapX(x)); }
  int Y(int y) const { return static_cast<int>(view_.MapY(y)); }
  DeviceContext& target_;
  ViewTransform view_;
};
