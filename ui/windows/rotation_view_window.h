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

  // Shows the window with a fresh copy of CurrentObject.
  void ShowWithCopy();
  // One press of the button idRotateX, idRotateY or idRotateZ.
  void Rotate(int buttonId);

  std::unique_ptr<DeviceContext> DrawDC;
  WireObject PrivateCopy;
  Pen ViewPen;
};
