#pragma once
// Ten buttons, each sending one command to the main window.
#include <string_view>

#include "platform/window.h"

class ToolPalette : public PlatformWindow {
 public:
  ToolPalette(PlatformWindow* parent, std::string_view caption);
  bool CanClose() override;  // hides, never closes
  void ButtonClicked(int id) override;
};
