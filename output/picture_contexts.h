#pragma once
// Device contexts that serve the other outputs: one that measures what a drawing covers,
// one that moves a drawing by a whole number of pixels on its way to another context, and
// one that scales it.
#include <functional>
#include <string_view>

#include "platform/device_context.h"

// The size in pixels of a label's opaque box.
struct TextBox {
  int width = 0;
  int height = 0;
};
using TextExtentFn = std::function<TextBox(std::string_view text)>;

// The pixels a drawing covers, inclusive at both ends; empty until something is drawn.
struct PixelBounds {
  bool empty = true;
  int left = 0, top = 0, right = 0, bottom = 0;
  void Include(int x0, int y0, int x1, int y1);
};

// Draws nothing; collects the bounds of every segment (widened by half its pen's width),
// pixel and label box.
class BoundsContext final : public DeviceContext {
 public:
  explicit BoundsContext(TextExtentFn extent) : extent_(std::move(extent)) {}
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  Pen SelectObject(const Pen& pen) override;
  void SetPixel(int x, int y, Rgb color) override;
  void TextOut(int x, int y, std::string_view text) override;

  const PixelBounds& Bounds() const { return bounds_; }

 private:
  TextExtentFn extent_;
  PixelBounds bounds_;
  Pen pen_ = kDefaultPen;
  int x_ = 0, y_ = 0;
};

// Passes every call on to `target` with (dx, dy) added to its coordinates.
class OffsetContext final : public DeviceContext {
 public:
  OffsetContext(DeviceContext& target, int dx, int dy) : target_(target), dx_(dx), dy_(dy) {}
  void MoveTo(int x, int y) override { target_.MoveTo(x + dx_, y + dy_); }
  void LineTo(int x, int y) override { target_.LineTo(x + dx_, y + dy_); }
  Pen SelectObject(const Pen& pen) override { return target_.SelectObject(pen); }
  void SetPixel(int x, int y, Rgb color) override { target_.SetPixel(x + dx_, y + dy_, color); }
  void TextOut(int x, int y, std::string_view text) override {
    target_.TextOut(x + dx_, y + dy_, text);
  }
  void NextPointExact(double x, double y) override { target_.NextPointExact(x + dx_, y + dy_); }

 private:
  DeviceContext& target_;
  int dx_, dy_;
};

// Passes every call on to `target` with its coordinates scaled by `scale` and then moved by
// (dx, dy), rounded to the nearest pixel. Pens keep their width, so lines stay at least one
// pixel wide however far the drawing is shrunk.
class ScaleContext final : public DeviceContext {
 public:
  ScaleContext(DeviceContext& target, double scale, double dx, double dy)
      : target_(target), scale_(scale), dx_(dx), dy_(dy) {}
  void MoveTo(int x, int y) override { target_.MoveTo(X(x), Y(y)); }
  void LineTo(int x, int y) override { target_.LineTo(X(x), Y(y)); }
  Pen SelectObject(const Pen& pen) override { return target_.SelectObject(pen); }
  void SetPixel(int x, int y, Rgb color) override { target_.SetPixel(X(x), Y(y), color); }
  void TextOut(int x, int y, std::string_view text) override { target_.TextOut(X(x), Y(y), text); }
  void NextPointExact(double x, double y) override {
    target_.NextPointExact(x * scale_ + dx_, y * scale_ + dy_);
  }

 private:
  int X(int x) const;
  int Y(int y) const;
  DeviceContext& target_;
  double scale_, dx_, dy_;
};
