#pragma once
// Windows of the program: top-level frame windows and the windows they own, each with a
// drawing surface, child buttons and edit fields, and handlers keyed by number.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device_context.h"
#include "platform/view_transform.h"

enum : int { SW_HIDE = 0, SW_SHOW = 5 };

struct WindowStyle {
  bool sizingBorder = true;  // false: the size is fixed
  bool minMaxBoxes = true;   // minimise and maximise boxes
};

enum class MouseMessage { Move, LeftDown, LeftUp };

// The part of the screen that windows may take (panels and docks left out), in the units
// of SetPosition and SetClientSize.
struct ScreenArea {
  int x = 0, y = 0, width = 0, height = 0;
};
ScreenArea AvailableScreenArea();

// What the window manager adds around a client area: the title bar above, borders on the
// other sides. Before a window is on screen this is the frame expected of a window manager.
struct FrameMargins {
  int left = 0, top = 0, right = 0, bottom = 0;
};
FrameMargins ExpectedFrameMargins();

class PlatformWindow {
 public:
  // An owner makes this an auxiliary window: kept in front of its owner, hidden while the
  // owner is minimised, destroyed with it. Nothing is on screen before Create().
  PlatformWindow(PlatformWindow* owner, std::string_view caption, WindowStyle style);
  virtual ~PlatformWindow();
  PlatformWindow(const PlatformWindow&) = delete;
  PlatformWindow& operator=(const PlatformWindow&) = delete;

  // Creates the window on screen, visible.
  void Create();

  // Handlers. Paint runs after the current command on a surface erased to the background.
  virtual void Paint() {}
  // Close query: false keeps the window.
  virtual bool CanClose() { return true; }
  // A command; returns whether it was handled. The base handles none, so a command passes
  // on to the owner.
  virtual bool Command(int /*id*/) { return false; }
  // A click on a child button of this window.
  virtual void ButtonClicked(int /*id*/) {}
  // Mouse messages over the client area; true swallows the message. In a drawing window a
  // drag that pans the view never reaches here.
  virtual bool Mouse(MouseMessage /*message*/, int /*x*/, int /*y*/) { return false; }
  // Files dropped on the window, in the order given, after the drop has ended. The base
  // passes them on to the owner.
  virtual void FilesDropped(const std::vector<std::string>& paths) {
    if (owner_) owner_->FilesDropped(paths);
  }
  // A pull-down or submenu of the window's menu is about to open.
  virtual void MenuOpening() {}
  // A timer set with SetTimer has run out.
  virtual void Timer(int /*id*/) {}
  // A drawing window: the box of what it draws, in drawing coordinates, for a fit; false
  // when it draws nothing.
  virtual bool DrawingBounds(ViewRect& /*bounds*/) const { return false; }

  // Delivers a command as a menu choice does: first to the window with the keyboard focus,
  // then from owner to owner, ending at this window. Returns after the handler has run.
  void SendCommand(int id);

  // A device context painting into the surface; what it draws shows at once. Releasing
  // (or destroying) the context ends the drawing.
  std::unique_ptr<DeviceContext> GetDC();
  // The same, drawing through `view` instead of the window's own.
  std::unique_ptr<DeviceContext> GetDC(const ViewTransform& view);
  static void ReleaseDC(std::unique_ptr<DeviceContext>& dc) { dc.reset(); }
  // Requests a repaint of the whole client area, erased first.
  void InvalidateRect(bool erase = true);

  // The view of a drawing window: the scale and offset that its device contexts draw
  // through. EnableView makes this a drawing window: the wheel zooms about the cursor,
  // dragging with the middle button (or the left with Shift) pans, and the keys Ctrl+plus,
  // Ctrl+minus (about the centre), Ctrl+0 (actual size) and Home (fit) act on the view.
  void EnableView();
  bool HasView() const;
  const ViewTransform& View() const;
  // Sets the view, leaving fit state; repaints when it changed.
  void SetView(const ViewTransform& view);
  // Zooms by `factor` about the client pixel (x, y).
  void ZoomView(double factor, double x, double y);
  // Fit state: the view shows DrawingBounds in the client area less its controls, and
  // follows them at every repaint and resize until the view is set otherwise.
  void FitView();
  bool ViewFitted() const;
  // Actual size: scale 1, offset 0.
  void ActualSizeView() { SetView({}); }
  // The part of the client area that a fit fills: the larger of what lies right of the
  // child controls and what lies below them.
  ViewRect ViewArea() const;

  // Calls Timer(id) from the message loop every `milliseconds`, until the window is gone;
  // a second call for the same id sets the timer anew.
  void SetTimer(int id, int milliseconds);

  void ShowWindow(int command);  // SW_SHOW (show and activate) or SW_HIDE
  bool IsVisible() const;
  // Like the Close item of the system menu: asks the close query; a window without owner
  // that may close is destroyed with the windows it owns and ends the message loop.
  void Close();

  void SetClientSize(int width, int height);
  void SetFixedClientSize(int width, int height);
  void SetPosition(int x, int y);
  int ClientWidth() const;
  int MenuBarHeight() const;
  int ClientHeight() const;
  void SetMenu(std::string_view resourceName);
  // Enables or greys out the menu items that send `command`.
  void EnableMenuItem(int command, bool enabled);
  // Gives the menu items that send `command` a text shown as it is, with no key letter.
  void SetMenuItemText(int command, std::string_view text);
  // Shows or hides the menu items that send `command`; a submenu with no item left shown is
  // greyed out.
  void ShowMenuItem(int command, bool shown);
  // Puts on or takes off the mark of the radio or check items that send `command`.
  void CheckMenuItem(int command, bool checked);
  void SetIcon(std::string_view resourceName);

  // Child controls, in pixels of the client area.
  void AddButton(int id, std::string_view caption, int x, int y, int width, int height,
                 bool defaultLook);
  // typedLimit: the most characters the user can type; the initial text may be longer.
  void AddEdit(int id, std::string_view text, int x, int y, int width, int height,
               int typedLimit);
  // The text shown while the mouse rests on a child control.
  void SetToolTip(int id, std::string_view text);
  // At most size - 1 characters of the control's text (UTF-8, never split in a character).
  std::string GetDlgItemText(int id, std::size_t size) const;
  void SetDlgItemText(int id, std::string_view text);

  PlatformWindow* Owner() const { return owner_; }
  const std::string& Caption() const { return caption_; }

  struct Impl;
  Impl& impl() const { return *impl_; }

 private:
  PlatformWindow* owner_;
  std::string caption_;
  std::unique_ptr<Impl> impl_;
};
