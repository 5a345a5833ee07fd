#pragma once
// Long work shown in a box with a progress bar and Cancel. The box appears only once the work
// has taken kProgressBoxDelayMs, so short work shows nothing; while it is up it is modal, so
// that the user can press Cancel and reach nothing else, and the windows keep repainting.
#include <memory>
#include <string_view>

class PlatformWindow;

inline constexpr int kProgressBoxDelayMs = 500;

class ProgressBox {
 public:
  // The box of `owner`, with `caption` and `text`; not on screen yet.
  ProgressBox(PlatformWindow* owner, std::string_view caption, std::string_view text);
  ~ProgressBox();
  ProgressBox(const ProgressBox&) = delete;
  ProgressBox& operator=(const ProgressBox&) = delete;

  void SetText(std::string_view text);
  // The share of the work done, 0 to 1; below 0 the bar only shows that work goes on.
  void SetDone(double share);
  // Waits until `fd` is readable (none when -1) or `timeoutMs` pass, the windows repainting;
  // false once Cancel was pressed or the program's message loop has ended.
  bool Wait(int fd, int timeoutMs);
  // Lets the windows repaint and the box take a press of Cancel, without waiting; false once
  // Cancel was pressed or the program's message loop has ended.
  bool Poll();
  bool Shown() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};
