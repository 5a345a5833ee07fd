// A window's construction and end, its sizes and the layout of menu bar and client area.
#include "platform/window.h"

#include <QApplication>
#include <algorithm>

#include "platform/qt/file_drops.h"
#include "platform/qt/menu_builder.h"
#include "platform/qt/translation.h"
#include "platform/qt/window_impl.h"
#include "platform/qt/window_menu.h"
#include "platform/qt/window_registry.h"
#include "platform/resource.h"

namespace {
constexpr int kDefaultClientWidth = 400;
constexpr int kDefaultClientHeight = 300;
}  // namespace

PlatformWindow::Impl::Impl(PlatformWindow* s, WindowStyle st) : self(s), style(st) {}

PlatformWindow::Impl::~Impl() {
  // The frame is a QPointer and reads null once Qt has deleted the widget. The client is its child
  // and has gone with it, so nothing below may be touched then.
  if (!frame) return;
  // Events can still arrive while the widgets are torn down. With the back pointers cleared, the
  // client's handlers skip the dying window.
  frame->window = nullptr;
  client->window = nullptr;
  // Owned windows still alive keep their widgets: they are freed with their own objects.
  for (PlatformWindow* w : owned) {
    if (FrameWidget* f = w->impl().frame) {
      f->hide();
      // Deleting a frame deletes its child widgets, so an owned frame is detached first. The flags
      // are passed along because setParent without them would reset the window flags.
      f->setParent(nullptr, f->windowFlags());
    }
  }
  delete frame.data();
}

int PlatformWindow::Impl::MenuHeight(int width) const {
  if (!menuBar) return 0;
  const int h = menuBar->heightForWidth(width);
  // A layout that gives no positive height for this width falls back to the bar's preferred
  // height.
  return h > 0 ? h : menuBar->sizeHint().height();
}

void PlatformWindow::Impl::LayoutChildren() {
  const int w = frame->width();
  const int mh = MenuHeight(w);
  if (menuBar) menuBar->setGeometry(0, 0, w, mh);
  // A frame of height 20 under a menu bar of height 25 gives the client height 0, not -5.
  client->setGeometry(0, mh, w, std::max(0, frame->height() - mh));
}

// Sizes the frame so that the client area comes out as asked: with a menu bar 25 high, a client of
// 400 by 300 needs a frame of 400 by 325. The width is clamped first because the bar's height
// depends on it.
void PlatformWindow::Impl::ApplyClientSize(int width, int height, bool fixed) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  const QSize outer(width, height + MenuHeight(width));
  fixedSize = fixed;
  if (fixed) {
    frame->setFixedSize(outer);
  } else {
    // An earlier setFixedSize pinned both limits; unless they are lifted, the resize is held to
    // the old size.
    frame->setMinimumSize(0, 0);
    frame->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  }
  frame->resize(outer);
  // A hidden frame gets its resize event only when shown, and an unchanged size sends none, so the
  // children are placed here at once.
  LayoutChildren();
}

PlatformWindow::PlatformWindow(PlatformWindow* owner, std::string_view caption,
                               WindowStyle style)
    : owner_(owner), caption_(caption), impl_(std::make_unique<Impl>(this, style)) {
  QWidget* parent = owner ? owner->impl().frame.data() : nullptr;
  impl_->frame =
      new FrameWidget(this, parent, FrameWidget::FlagsFor(owner != nullptr, style));
  impl_->frame->setWindowTitle(TranslatedText(caption));
  impl_->client = new ClientWidget(this, impl_->frame);
  AcceptFileDrops(impl_->frame, this);
  if (owner) owner->impl().owned.push_back(this);
  RegisterWindow(this, impl_->frame);
  // Comes last because it moves both the frame and the client, which must exist by now.
  impl_->ApplyClientSize(kDefaultClientWidth, kDefaultClientHeight, !style.sizingBorder);
}

PlatformWindow::~PlatformWindow() {
  UnregisterWindow(this);
  // The owner may have been destroyed first, so owner_ is looked up in the registry before it is
  // dereferenced.
  if (IsLiveWindow(owner_)) {
    auto& siblings = owner_->impl().owned;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
}

// The style decides again here: a window with a sizing border becomes resizable even after
// SetFixedClientSize.
void PlatformWindow::SetClientSize(int width, int height) {
  impl_->ApplyClientSize(width, height, !impl_->style.sizingBorder);
}

void PlatformWindow::SetFixedClientSize(int width, int height) {
  impl_->ApplyClientSize(width, height, true);
}

int PlatformWindow::MenuBarHeight() const { return impl_->MenuHeight(ClientWidth()); }

int PlatformWindow::ClientWidth() const { return impl_->client->width(); }
int PlatformWindow::ClientHeight() const { return impl_->client->height(); }

void PlatformWindow::SetMenu(std::string_view resourceName) {
  // Read before the bar is replaced, so that the client area keeps its size and the frame takes up
  // the difference in menu height.
  const int width = ClientWidth(), height = ClientHeight();
  delete impl_->menuBar;
  const std::string path = "menus/" + std::string(resourceName) + ".tsv";
  impl_->menuBar = BuildMenuBar(LoadTable(path), impl_->frame, [this](int id) { SendCommand(id); });
  // A child added to a frame that is already visible stays hidden until it is shown explicitly.
  impl_->menuBar->show();
  WatchMenuOpening(*impl_->menuBar, this);
  impl_->ApplyClientSize(width, height, impl_->fixedSize);
}

void PlatformWindow::EnableMenuItem(int command, bool enabled) {
  if (impl_->menuBar) EnableMenuCommand(*impl_->menuBar, command, enabled);
}

void PlatformWindow::CheckMenuItem(int command, bool checked) {
  if (impl_->menuBar) CheckMenuCommand(*impl_->menuBar, command, checked);
}
