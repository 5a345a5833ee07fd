#pragma once
// The native window of a PlatformWindow: the top-level widget that the window manager
// frames, owns, stacks, minimises and exposes.
#include <QSize>
#include <QWidget>

#include "platform/window.h"

class FrameWidget final : public QWidget {
 public:
  FrameWidget(PlatformWindow* window, QWidget* parent, Qt::WindowFlags flags);
  // The flags of an owned (auxiliary) or own window of the style.
  static Qt::WindowFlags FlagsFor(bool owned, WindowStyle style);

  PlatformWindow* window = nullptr;  // cleared before the frame is destroyed
  // Shown and once on screen, but now off it by the window manager's doing.
  bool TakenOffScreen() const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The view keys of a drawing window, when no control took them.
  void keyPressEvent(QKeyEvent* event) override;
  // No dialog keyboard interface: Tab does not move the focus between the controls.
  bool focusNextPrevChild(bool) override { return false; }

 private:
  bool watchingExposes = false;
  bool exposedOnce = false;  // the window has been exposed since it was last shown
  QSize exposedSize;         // ... at this size
};
