// The view of a drawing window: its transform, fit state, and how both follow a resize.
#include <algorithm>

#include "platform/qt/window_impl.h"

void PlatformWindow::EnableView() { impl_->viewEnabled = true; }
bool PlatformWindow::HasView() const { return impl_->viewEnabled; }
const ViewTransform& PlatformWindow::View() const { return impl_->view; }
bool PlatformWindow::ViewFitted() const { return impl_->fitted; }

void PlatformWindow::SetView(const ViewTransform& view) {
  // Setting a view ends fit state even when the view is the same, so a later resize keeps the
  // centre and does not refit.
  impl_->fitted = false;
  if (view == impl_->view) return;
  impl_->view = view;
  InvalidateRect(true);
}

void PlatformWindow::ZoomView(double factor, double x, double y) {
  SetView(ZoomedAbout(impl_->view, factor, x, y));
}

void PlatformWindow::FitView() {
  // Refit does nothing outside fit state, so the flag is set first.
  impl_->fitted = true;
  const ViewTransform before = impl_->view;
  impl_->Refit();
  if (impl_->view != before) InvalidateRect(true);
}

// The part of the client area left for the drawing: the strip right of the controls or the one
// below them, whichever has the longer short side. In a 400 by 300 client with controls over x 0
// to 99 and y 0 to 299, the lower strip has no height and counts as 0, so the right one, from x
// 100, is taken.
ViewRect PlatformWindow::ViewArea() const {
  const int width = ClientWidth(), height = ClientHeight();
  QRect controls;
  for (const auto& [id, widget] : impl_->controls) controls |= widget->geometry();
  if (controls.isEmpty()) return {0, 0, double(width - 1), double(height - 1)};
  const ViewRect right{double(controls.right() + 1), 0, double(width - 1), double(height - 1)};
  const ViewRect below{0, double(controls.bottom() + 1), double(width - 1), double(height - 1)};
  const auto fill = [](const ViewRect& r) {
    return std::min(std::max(r.Width(), 0.0), std::max(r.Height(), 0.0));
  };
  return fill(right) >= fill(below) ? right : below;
}

void PlatformWindow::Impl::Refit() {
  if (!fitted) return;
  ViewRect bounds;
  view = self->DrawingBounds(bounds) ? Fitted(bounds, self->ViewArea()) : ViewTransform{};
}

void PlatformWindow::Impl::ResizeView(QSize before) {
  if (fitted) {
    Refit();
    return;
  }
  // The first surface has no earlier size to keep centred. surfaceSize already holds the new size
  // here, so the old one has to come in as `before`.
  if (before.isValid() && !before.isEmpty())
    view = KeptCentred(view, before.width(), before.height(), surfaceSize.width(),
                       surfaceSize.height());
}
