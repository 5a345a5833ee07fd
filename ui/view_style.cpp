/*
 * Holds the one line style in a function-local static, built on first use.
 */
#include "ui/view_style.h"

namespace {
LineStyle& Current() {
  static LineStyle style;
  return style;
}
}  // namespace

const LineStyle& ViewLineStyle() { return Current(); }
void SetViewLineStyle(const LineStyle& style) { Current() = style; }
