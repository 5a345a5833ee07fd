#pragma once
// Drawing into a window's client area: current position, selected pen, pixels, text.
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kBlue{0, 0, 255};
inline constexpr Rgb kWhite{255, 255, 255};

// A pen, solid unless dashed (hidden pieces of edges). Pens are plain values: creating one
// allocates nothing.
struct Pen {
  Rgb color;
  int width = 1;
  bool dashed = false;  // 4 px drawn, 3 px gap at actual size
  friend bool operator==(const Pen&, const Pen&) = default;
};

// The pen a freshly obtained device context draws with.
inline constexpr Pen kDefaultPen{kBlack, 1, false};

inline constexpr Pen CreatePen(int width, Rgb color) { return Pen{color, width, false}; }

// The same pen, dashed: what hidden pieces are drawn with.
inline constexpr Pen DashedPen(Pen pen) {
  pen.dashed = true;
  return pen;
}

class DeviceContext {
 public:
  virtual ~DeviceContext() = default;
  // Sets the current position.
  virtual void MoveTo(int x, int y) = 0;
  // Draws from the current position to (x, y) with the selected pen; (x, y) becomes current.
  virtual void LineTo(int x, int y) = 0;
  // Selects a pen and returns the one selected before.
  virtual Pen SelectObject(const Pen& pen) = 0;
  virtual void SetPixel(int x, int y, Rgb color) = 0;
  // UTF-8 text in the system font, black on an opaque white box, upper-left corner at (x, y).
  virtual void TextOut(int x, int y, std::string_view text) = 0;
  // TextOut at (x + dx, y + dy): a label beside the point (x, y). In a zoomed view the point
  // moves with the drawing and the label keeps its distance from it in pixels.
  virtual void TextOutBeside(int x, int y, int dx, int dy, std::string_view text) {
    TextOut(x + dx, y + dy, text);
  }
  // The point of the picture, before it was truncated to a pixel, that the next MoveTo or
  // LineTo goes to. The vector outputs draw lines between such points; contexts that draw
  // pixels have no use for it.
  virtual void NextPointExact(double /*x*/, double /*y*/) {}
  // Whether NextPointExact is of use here; a drawing may leave out working the points out
  // where it is not. Every context takes them unless it says otherwise.
  virtual bool TakesExactPoints() const { return true; }
};

// A point of the picture before it was truncated to a pixel (NextPointExact).
struct ExactPoint {
  double x = 0, y = 0;
};

// One end of a segment: its pixel, and its exact point when the drawing told it.
struct SegmentEnd {
  int x = 0, y = 0;
  std::optional<ExactPoint> exact;
};

struct Segment {
  SegmentEnd from, to;
};

// A device context that draws by itself keeps its own current position and selected pen:
// each LineTo becomes one segment from the current position, drawn with SelectedPen().
class SegmentContext : public DeviceContext {
 public:
  void MoveTo(int x, int y) override { at_ = Take(x, y); }
  void LineTo(int x, int y) override {
    const Segment segment{at_, Take(x, y)};
    at_ = segment.to;
    DrawSegment(segment);
  }
  Pen SelectObject(const Pen& pen) override { return std::exchange(pen_, pen); }
  void NextPointExact(double x, double y) override { told_ = ExactPoint{x, y}; }

 protected:
  virtual void DrawSegment(const Segment& segment) = 0;
  const Pen& SelectedPen() const { return pen_; }

 private:
  SegmentEnd Take(int x, int y) {
    SegmentEnd end{x, y, told_};
    told_.reset();
    return end;
  }

  Pen pen_ = kDefaultPen;
  SegmentEnd at_;
  std::optional<ExactPoint> told_;
};
