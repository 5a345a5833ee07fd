/*
 * An event filter on the frame accepts a drag only while it carries at least one local file, and
 * otherwise leaves the event to the frame's own handling. On a drop it copies the paths out at
 * once and queues their delivery to the window.
 */
#include "platform/qt/file_drops.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/qt/window_registry.h"
#include "platform/window.h"

namespace {

// Other URLs are skipped, so a mix of one web link and two files yields two paths; empty means
// nothing usable.
std::vector<std::string> LocalFiles(const QMimeData* data) {
  std::vector<std::string> paths;
  if (!data || !data->hasUrls()) return paths;
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) paths.push_back(url.toLocalFile().toStdString());
  return paths;
}

class DropFilter final : public QObject {
 public:
  DropFilter(QObject* parent, PlatformWindow* window) : QObject(parent), window_(window) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::DragEnter:
      case QEvent::DragMove: {
        // The cast fits both cases, since QDragEnterEvent derives from QDragMoveEvent.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (LocalFiles(drag->mimeData()).empty()) return false;
        drag->acceptProposedAction();
        return true;
      }
      case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        std::vector<std::string> paths = LocalFiles(drop->mimeData());
        if (paths.empty()) return false;
        drop->acceptProposedAction();
        // The source of the drag waits until the drop returns: what the files open (a dialog,
        // a box) runs after it, from the event loop.
        PlatformWindow* window = window_;
        // With the filter as context, destroying it cancels the call; the window, held by bare
        // pointer, is checked separately before use.
        QTimer::singleShot(0, this, [window, paths = std::move(paths)] {
          if (IsLiveWindow(window)) window->FilesDropped(paths);
        });
        return true;
      }
      default:
        return QObject::eventFilter(watched, event);
    }
  }

 private:
  PlatformWindow* window_;
};

}  // namespace

void AcceptFileDrops(QWidget* frame, PlatformWindow* window) {
  frame->setAcceptDrops(true);
  // The frame owns the filter, so both end together.
  frame->installEventFilter(new DropFilter(frame, window));
}
