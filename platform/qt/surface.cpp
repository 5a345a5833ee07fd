// The surface of a window: the image its drawing goes into at any moment, the repaint that
// erases it and runs the window's Paint, and showing it in the client area.
#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <cmath>

#include "platform/qt/image_dc.h"
#include "platform/qt/window_impl.h"

namespace {

// The relative luminance of a colour, 0 for black to 1 for white.
double Luminance(const QColor& c) {
  const auto linear = [](double v) {
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

// The class background: the system's window colour. A drawing window under a dark theme
// draws on white instead, like paper, so that its black, red and blue lines and its labels'
// white boxes keep their contrast.
QColor Background(const ClientWidget* client) {
  const QColor system = client->palette().color(QPalette::Base);
  const bool drawing = client->window && client->window->HasView();
  return drawing && Luminance(system) < 0.5 ? QColor(Qt::white) : system;
}

}  // namespace

ClientWidget::ClientWidget(PlatformWindow* w, QWidget* parent) : QWidget(parent), window(w) {
  setMouseTracking(true);
  setFocusPolicy(Qt::ClickFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void ClientWidget::paintEvent(QPaintEvent*) {
  if (!window) return;
  PlatformWindow::Impl& impl = window->impl();
  if (!impl.flushing) impl.RenderIfDirty();
  QPainter painter(this);
  if (impl.surface->isNull()) painter.fillRect(rect(), Background(this));
  else painter.drawImage(0, 0, *impl.surface);
}

// A new theme gives a new background: the window repaints on it.
void ClientWidget::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  const QEvent::Type type = event->type();
  if (window && (type == QEvent::PaletteChange || type == QEvent::ApplicationPaletteChange))
    window->InvalidateRect(true);
}

void ClientWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (window) window->impl().EnsureSurface();
}

void PlatformWindow::Impl::EnsureSurface() {
  const QSize size = client->size().expandedTo(QSize(1, 1));
  const qreal ratio = client->devicePixelRatioF();
  if (surfaceSize == size && surfaceRatio == ratio) return;
  const QSize before = surfaceSize;
  surfaceSize = size;
  surfaceRatio = ratio;
  if (before != size) ResizeView(before);
  *surface = QImage();
  dirty = erase = true;
  client->update();
}

void PlatformWindow::Impl::MakeSurface() {
  if (!surface->isNull() || surfaceSize.isEmpty()) return;
  // On a high-density screen the surface has the screen's own pixels, so that what is
  // drawn is sharp; its drawing still counts in the window's pixels.
  if (surfaceRatio == 1) {
    *surface = QImage(surfaceSize, QImage::Format_RGB32);
  } else {
    *surface = QImage(std::ceil(surfaceSize.width() * surfaceRatio),
                      std::ceil(surfaceSize.height() * surfaceRatio), QImage::Format_RGB32);
    surface->setDevicePixelRatio(surfaceRatio);
  }
  surface->fill(Background(client));
}

void PlatformWindow::Impl::RenderIfDirty() {
  EnsureSurface();
  if (!dirty || inPaint) return;
  if (erase && !surface->isNull()) surface->fill(Background(client));
  dirty = erase = false;
  Refit();
  inPaint = true;
  self->Paint();
  inPaint = false;
}

void PlatformWindow::Impl::ShowSurface() {
  if (inPaint || !client) return;
  // With a repaint pending, what was just drawn would never reach the screen: the repaint
  // erases it first. Show it now, then let the repaint follow.
  if (dirty && client->isVisible()) {
    flushing = true;
    client->repaint();
    flushing = false;
  }
  client->update();
}

std::unique_ptr<DeviceContext> PlatformWindow::GetDC() { return GetDC(impl_->view); }

std::unique_ptr<DeviceContext> PlatformWindow::GetDC(const ViewTransform& view) {
  impl_->EnsureSurface();
  QPointer<ClientWidget> client = impl_->client;
  Impl* impl = impl_.get();
  return CreateImageDC(
      impl_->surface, [client, impl] { if (client) impl->ShowSurface(); },
      [client, impl] { if (client) impl->MakeSurface(); }, view);
}

void PlatformWindow::InvalidateRect(bool erase) {
  impl_->dirty = true;
  if (erase) impl_->erase = true;
  impl_->client->update();
}
