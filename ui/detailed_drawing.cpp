/*
 * Builds the scaled copy and its view only when DetailFactor is not 1; otherwise the original is
 * drawn.
 */
#include "ui/detailed_drawing.h"

#include "model/view_detail.h"

DetailedDrawing::DetailedDrawing(PlatformWindow& window, const WireObject& object)
    : window_(&window), object_(&object), view_(window.View()) {
  const double factor = DetailFactor(object, view_.scale);
  if (factor == 1) return;
  CopyScaled(object, factor, copy_);
  view_ = DetailView(object, view_, factor);
}
