#include "platform/qt/frame_widget.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QScreen>
#include <QWindow>
#include <algorithm>

#include "platform/qt/message_loop.h"
#include "platform/qt/text_util.h"
#include "platform/qt/window_impl.h"
#include "platform/qt/x11_map.h"

// The caption's active or inactive look is drawn by the window manager; Qt offers no way
// to ask for the active look, so windows keep the platform's own.

FrameWidget::FrameWidget(PlatformWindow* w, QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), window(w) {}

// An owned window is a tool window: on X11 only a tool or dialog window gets the
// transient hint that keeps it above its owner and hides it while the owner is minimised.
Qt::WindowFlags FrameWidget::FlagsFor(bool owned, WindowStyle style) {
  if (!owned && style.minMaxBoxes) return Qt::Window;
  Qt::WindowFlags flags = (owned ? Qt::Tool : Qt::Window) | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint;
  if (style.minMaxBoxes) flags |= Qt::WindowMinMaxButtonsHint;
  if (!style.sizingBorder) flags |= Qt::MSWindowsFixedSizeDialogHint;
  return flags;
}

void FrameWidget::closeEvent(QCloseEvent* event) {
  if (!window || !window->CanClose()) {
    event->ignore();
    return;
  }
  event->accept();
  if (!window->Owner()) {
    for (PlatformWindow* owned : window->impl().owned) owned->ShowWindow(SW_HIDE);
    EndMessageLoop(0);
  }
}

void FrameWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (window) window->impl().LayoutChildren();
}

void FrameWidget::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!watchingExposes && windowHandle()) {
    windowHandle()->installEventFilter(this);
    watchingExposes = true;
  }
  // A window that comes on screen is painted afresh.
  if (window && !event->spontaneous()) window->InvalidateRect(true);
}

bool FrameWidget::TakenOffScreen() const {
  return isVisible() && exposedOnce && windowHandle() && !windowHandle()->isExposed();
}

void FrameWidget::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // Shown again, it repaints for the show; its first expose then is no uncovering. A
  // window the window manager minimised repaints when it is exposed again.
  if (!event->spontaneous()) exposedOnce = false;
}

// The surface keeps the picture across a cover, and Qt would only copy it back; an
// uncovering is a repaint request of the window system, so it repaints as after
// InvalidateRect with erase. The first expose after a show is the show's own paint.
bool FrameWidget::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Expose && watched == windowHandle() && window &&
      windowHandle()->isExposed()) {
    // A resize repaints by itself; its expose is no uncovering.
    const QSize size = windowHandle()->size();
    if (exposedOnce && size == exposedSize) window->InvalidateRect(true);
    exposedOnce = true;
    exposedSize = size;
  }
  return QWidget::eventFilter(watched, event);
}

// ---- PlatformWindow: the native window ----

void PlatformWindow::Create() {
  impl_->frame->show();
}

void PlatformWindow::ShowWindow(int command) {
  FrameWidget* frame = impl_->frame;
  if (command == SW_HIDE) {
    frame->hide();
    return;
  }
  // A window the window manager minimised, or took off the screen with its owner, comes
  // back as well: it asks for its normal state by a map, whatever Qt believes its state
  // is. It is never hidden and shown again for that (see MapAgainOnX11).
  const bool offScreen = frame->isMinimized() || frame->TakenOffScreen();
  if (frame->isMinimized()) frame->setWindowState(frame->windowState() & ~Qt::WindowMinimized);
  if (offScreen) MapAgainOnX11(frame);
  frame->show();
  frame->raise();
  frame->activateWindow();
}

bool PlatformWindow::IsVisible() const { return impl_->frame->isVisible(); }

void PlatformWindow::Close() { impl_->frame->close(); }

void PlatformWindow::SetPosition(int x, int y) { impl_->frame->move(x, y); }

ScreenArea AvailableScreenArea() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return {0, 0, 1024, 768};
  const QRect r = screen->availableGeometry();
  return {r.x(), r.y(), r.width(), r.height()};
}

// A little more than the common window managers draw, so that what is placed from it
// stays on screen; the title bar follows the size of the system font.
FrameMargins ExpectedFrameMargins() {
  const int title = std::max(25, QFontMetrics(QApplication::font()).height() + 10);
  return {5, title, 5, 5};
}

// The sizes that title bars and task bars show. Larger pictures come from the icon theme
// installed with the desktop entry; decoding the 256-pixel one here took a tenth of the
// program's start-up.
void PlatformWindow::SetIcon(std::string_view resourceName) {
  QIcon icon;
  for (int size : {16, 32, 48}) {
    icon.addFile(QStringLiteral(":/resources/icons/%1-%2.png")
                     .arg(ToQString(resourceName))
                     .arg(size),
                 QSize(size, size));
  }
  impl_->frame->setWindowIcon(icon);
}
