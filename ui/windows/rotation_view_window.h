#pragma once
// Turns a private copy of the object about X, Y and Z and draws it in red.
#include <memory>
#include <string_view>

#include "model/wire_object.h"
#include "platform/window.h"

class RotationViewWindow : public PlatformWindow {
 public:
  RotationViewWindow(PlatformWindow* parent, std::string_view caption);
  void Paint() override;
  bool CanClose() override;  // hides, releases the copy, never closes
  void ButtonClicked(int id) override;
  // Dragging with the left button turns the copy: across about Z, up and down about X.
  bool Mouse(MouseMessage message, int x, int y) override;
  bool DrawingBounds(ViewRect& bounds) const override;

  // Shows the window with a fresh copy of CurrentObject.
  void ShowWithCopy();
  // One press of the button idRotateX, idRotateY or idRotateZ.
  void Rotate(int buttonId);
  // Draws the copy at once and asks for the repaint that draws it in red.
  void DrawNow();

  std::unique_ptr<DeviceContext> DrawDC;
  WireObject PrivateCopy;
  Pen ViewPen;

 private:
  // Turns the copy by whole steps of RotationStep and draws it once, as a press does.
  void Turn(int stepsX, int stepsZ);
  bool dragging_ = false;
  int dragX_ = 0, dragY_ = 0;  // where the steps taken so far put the mouse
};
