#pragma once
// Draws the faces of CurrentObject with the face chosen by its number highlighted.
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/window.h"

inline constexpr int idFaceNumber = 50;
inline constexpr int idSelectFace = 51;

class FaceTreeWindow : public PlatformWindow {
 public:
  FaceTreeWindow(PlatformWindow* parent, std::string_view caption);
  void Paint() override;
  bool CanClose() override;  // hides, never closes
  void ButtonClicked(int id) override;
  bool DrawingBounds(ViewRect& bounds) const override;

  std::unique_ptr<DeviceContext> DrawDC;
  std::int16_t SelectedFace = 0;
  Pen HighlightPen;
  Pen PlainPen;
};
