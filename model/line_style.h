#pragma once
// How a view draws its edges: hidden pieces shown, dashed or removed, and all edges or only
// the sharp ones. The default is the plain wireframe, every edge of every face drawn.
enum class HiddenLines { Shown, Dashed, Removed };

struct LineStyle {
  HiddenLines hidden = HiddenLines::Shown;
  bool sharpOnly = false;        // leave out the edges where the surface is smooth
  double creaseDegrees = 30;     // two faces meeting at less than this are smooth
  friend bool operator==(const LineStyle&, const LineStyle&) = default;
};

// True when the style draws exactly the plain wireframe.
inline bool IsPlainWireframe(const LineStyle& style) {
  return style.hidden == HiddenLines::Shown && !style.sharpOnly;
}
