#pragma once
// Shows CurrentObject with every vertex marked by a blue pixel and numbered.
#include <memory>
#include <string_view>

#include "platform/window.h"

class VertexTreeWindow : public PlatformWindow {
 public:
  VertexTreeWindow(PlatformWindow* parent, std::string_view caption);
  void Paint() override;
  bool CanClose() override;  // hides, never closes
  bool DrawingBounds(ViewRect& bounds) const override;

  std::unique_ptr<DeviceContext> DrawDC;
};
