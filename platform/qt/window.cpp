#include "platform/window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWindow>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "platform/qt/app_state.h"
#include "platform/qt/edit_filter.h"
#include "platform/qt/image_dc.h"
#include "platform/qt/menu_builder.h"
#include "platform/qt/text_util.h"
#include "platform/qt/translation.h"
#include "platform/qt/window_impl.h"
#include "platform/qt/x11_map.h"
#include "platform/resource.h"

namespace {

constexpr int kDefaultClientWidth = 400;
constexpr int kDefaultClientHeight = 300;

std::vector<PlatformWindow*>& Registry() {
  static std::vector<PlatformWindow*> windows;
  return windows;
}

// An owned window is a tool window: on X11 only a tool or dialog window gets the
// transient hint that keeps it above its owner and hides it while the owner is minimised.
Qt::WindowFlags FlagsFor(bool owned, WindowStyle style) {
  if (!owned && style.minMaxBoxes) return Qt::Window;
  Qt::WindowFlags flags = (owned ? Qt::Tool : Qt::Window) | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint;
  if (style.minMaxBoxes) flags |= Qt::WindowMinMaxButtonsHint;
  if (!style.sizingBorder) flags |= Qt::MSWindowsFixedSizeDialogHint;
  return flags;
}

// The class background: the system's window colour.
QColor Background(const QWidget* widget) { return widget->palette().color(QPalette::Base); }

}  // namespace

PlatformWindow* WindowOfWidget(const QWidget* widget) {
  if (!widget) return nullptr;
  const auto* frame = dynamic_cast<const FrameWidget*>(widget->window());
  return frame ? frame->window : nullptr;
}

bool IsLiveWindow(const PlatformWindow* window) {
  const auto& all = Registry();
  return window && std::find(all.begin(), all.end(), window) != all.end();
}

const std::vector<PlatformWindow*>& LiveWindows() { return Registry(); }

// ---- FrameWidget ----
// The caption's active or inactive look is drawn by the window manager; Qt offers no way
// to ask for the active look, so windows keep the platform's own.

FrameWidget::FrameWidget(PlatformWindow* w, QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), window(w) {}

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

// ---- ClientWidget ----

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

void ClientWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (window) window->impl().EnsureSurface();
}

namespace {

void DeliverMouse(PlatformWindow* window, MouseMessage message, QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (window && window->Mouse(message, p.x(), p.y())) event->accept();
  else event->ignore();
}

}  // namespace

void ClientWidget::mouseMoveEvent(QMouseEvent* event) {
  DeliverMouse(window, MouseMessage::Move, event);
}

void ClientWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  DeliverMouse(window, MouseMessage::LeftDown, event);
}

void ClientWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  DeliverMouse(window, MouseMessage::LeftUp, event);
}

// ---- Impl ----

PlatformWindow::Impl::Impl(PlatformWindow* s, WindowStyle st) : self(s), style(st) {}

PlatformWindow::Impl::~Impl() {
  if (!frame) return;
  frame->window = nullptr;
  client->window = nullptr;
  // Owned windows still alive keep their widgets: they are freed with their own objects.
  for (PlatformWindow* w : owned) {
    if (FrameWidget* f = w->impl().frame) {
      f->hide();
      f->setParent(nullptr, f->windowFlags());
    }
  }
  delete frame.data();
}

void PlatformWindow::Impl::EnsureSurface() {
  const QSize size = client->size().expandedTo(QSize(1, 1));
  if (surfaceSize == size) return;
  surfaceSize = size;
  *surface = QImage();
  dirty = erase = true;
  client->update();
}

void PlatformWindow::Impl::MakeSurface() {
  if (!surface->isNull() || surfaceSize.isEmpty()) return;
  *surface = QImage(surfaceSize, QImage::Format_RGB32);
  surface->fill(Background(client));
}

void PlatformWindow::Impl::RenderIfDirty() {
  EnsureSurface();
  if (!dirty || inPaint) return;
  if (erase && !surface->isNull()) surface->fill(Background(client));
  dirty = erase = false;
  inPaint = true;
  self->Paint();
  inPaint = false;
}

int PlatformWindow::Impl::MenuHeight(int width) const {
  if (!menuBar) return 0;
  const int h = menuBar->heightForWidth(width);
  return h > 0 ? h : menuBar->sizeHint().height();
}

void PlatformWindow::Impl::LayoutChildren() {
  const int w = frame->width();
  const int mh = MenuHeight(w);
  if (menuBar) menuBar->setGeometry(0, 0, w, mh);
  client->setGeometry(0, mh, w, std::max(0, frame->height() - mh));
}

void PlatformWindow::Impl::ApplyClientSize(int width, int height, bool fixed) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  const QSize outer(width, height + MenuHeight(width));
  fixedSize = fixed;
  if (fixed) {
    frame->setFixedSize(outer);
  } else {
    frame->setMinimumSize(0, 0);
    frame->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  }
  frame->resize(outer);
  LayoutChildren();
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

// ---- PlatformWindow ----

PlatformWindow::PlatformWindow(PlatformWindow* owner, std::string_view caption,
                               WindowStyle style)
    : owner_(owner), caption_(caption), impl_(std::make_unique<Impl>(this, style)) {
  QWidget* parent = owner ? owner->impl().frame.data() : nullptr;
  impl_->frame = new FrameWidget(this, parent, FlagsFor(owner != nullptr, style));
  impl_->frame->setWindowTitle(TranslatedText(caption));
  impl_->client = new ClientWidget(this, impl_->frame);
  if (owner) owner->impl().owned.push_back(this);
  Registry().push_back(this);
  impl_->ApplyClientSize(kDefaultClientWidth, kDefaultClientHeight, !style.sizingBorder);
}

PlatformWindow::~PlatformWindow() {
  ForgetKeyTarget(this);
  auto& all = Registry();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
  if (IsLiveWindow(owner_)) {
    auto& siblings = owner_->impl().owned;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
}

void PlatformWindow::Create() {
  impl_->frame->show();
}

void PlatformWindow::SendCommand(int id) {
  PlatformWindow* start = WindowOfWidget(QApplication::focusWidget());
  if (!start) start = WindowOfWidget(QApplication::activeWindow());
  for (PlatformWindow* w = start; w; w = w->Owner()) {
    if (w->Command(id) || w == this) return;
  }
  Command(id);
}

std::unique_ptr<DeviceContext> PlatformWindow::GetDC() {
  impl_->EnsureSurface();
  QPointer<ClientWidget> client = impl_->client;
  Impl* impl = impl_.get();
  return CreateImageDC(
      impl_->surface, [client, impl] { if (client) impl->ShowSurface(); },
      [client, impl] { if (client) impl->MakeSurface(); });
}

void PlatformWindow::InvalidateRect(bool erase) {
  impl_->dirty = true;
  if (erase) impl_->erase = true;
  impl_->client->update();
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

void PlatformWindow::SetClientSize(int width, int height) {
  impl_->ApplyClientSize(width, height, !impl_->style.sizingBorder);
}

void PlatformWindow::SetFixedClientSize(int width, int height) {
  impl_->ApplyClientSize(width, height, true);
}

void PlatformWindow::SetPosition(int x, int y) { impl_->frame->move(x, y); }

int PlatformWindow::MenuBarHeight() const { return impl_->MenuHeight(ClientWidth()); }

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

int PlatformWindow::ClientWidth() const { return impl_->client->width(); }
int PlatformWindow::ClientHeight() const { return impl_->client->height(); }

void PlatformWindow::SetMenu(std::string_view resourceName) {
  const int width = ClientWidth(), height = ClientHeight();
  delete impl_->menuBar;
  const std::string path = "menus/" + std::string(resourceName) + ".tsv";
  impl_->menuBar = BuildMenuBar(LoadTable(path), impl_->frame, [this](int id) { SendCommand(id); });
  impl_->menuBar->show();
  impl_->ApplyClientSize(width, height, impl_->fixedSize);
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

void PlatformWindow::AddButton(int id, std::string_view caption, int x, int y, int width,
                               int height, bool defaultLook) {
  auto* button = new QPushButton(LiteralMnemonicText(TranslatedUtf8(caption)), impl_->client);
  button->setObjectName(QStringLiteral("id%1").arg(id));
  button->setAutoDefault(false);
  button->setDefault(defaultLook);
  button->setGeometry(x, y, width, height);
  QObject::connect(button, &QPushButton::clicked, button, [this, id] { ButtonClicked(id); });
  button->show();
  impl_->controls[id] = button;
}

void PlatformWindow::AddEdit(int id, std::string_view text, int x, int y, int width, int height,
                             int typedLimit) {
  QLineEdit* edit = CreateRuledEdit(impl_->client, TranslatedText(text), typedLimit, false);
  edit->setObjectName(QStringLiteral("id%1").arg(id));
  edit->setGeometry(x, y, width, height);
  edit->setCursorPosition(0);
  edit->show();
  impl_->controls[id] = edit;
}

void PlatformWindow::SetToolTip(int id, std::string_view text) {
  const auto it = impl_->controls.find(id);
  if (it != impl_->controls.end()) it->second->setToolTip(TranslatedText(text));
}

std::string PlatformWindow::GetDlgItemText(int id, std::size_t size) const {
  auto it = impl_->controls.find(id);
  if (it == impl_->controls.end()) return {};
  if (auto* edit = qobject_cast<QLineEdit*>(it->second)) return TextForBuffer(edit->text(), size);
  if (auto* button = qobject_cast<QPushButton*>(it->second)) {
    QString text = button->text();
    text.replace(QLatin1String("&&"), QLatin1String("&"));
    return TextForBuffer(text, size);
  }
  return {};
}

void PlatformWindow::SetDlgItemText(int id, std::string_view text) {
  auto it = impl_->controls.find(id);
  if (it == impl_->controls.end()) return;
  if (auto* edit = qobject_cast<QLineEdit*>(it->second)) SetEditText(edit, ToQString(text));
  else if (auto* button = qobject_cast<QPushButton*>(it->second))
    button->setText(LiteralMnemonicText(text));
}
