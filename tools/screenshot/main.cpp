// voxtrel-screenshot: draws the editor's windows, with an object open, into one picture.
// Runs on the offscreen platform, so it needs no display; scripts/screenshot calls it.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "file/object_file.h"
#include "model/wire_object.h"
#include "ui/commands.h"
#include "ui/editor_app.h"
#include "ui/main_window.h"
#include "ui/windows/face_tree_window.h"
#include "ui/windows/rotation_view_window.h"

namespace {

constexpr int kTitleHeight = 24;
constexpr int kMargin = 20;

// The offscreen platform draws no frames: each window gets a plain title bar with its caption.
void DrawWindow(QPainter& painter, QWidget* window, QPoint at) {
  const QImage content = window->grab().toImage();
  const QRect title(at.x(), at.y() - kTitleHeight, content.width(), kTitleHeight);
  painter.fillRect(title.adjusted(-1, -1, 1, 0), QColor(40, 70, 120));
  painter.setPen(Qt::white);
  QFont font = painter.font();
  font.setBold(true);
  painter.setFont(font);
  painter.drawText(title.adjusted(8, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                   window->windowTitle());
  painter.drawImage(at, content);
  painter.setPen(QColor(40, 70, 120));
  painter.drawRect(QRect(at, content.size()).adjusted(-1, 0, 0, 0));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: voxtrel-screenshot OBJECT.wox OUTPUT.png\n", stderr);
    return 2;
  }
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const char* object = argv[1];
  const char* output = argv[2];
  int qtArgc = 1;
  EditorApp app(qtArgc, argv);
  MainWindow& main = app.Main();

  // What a user sees after opening the object, showing the rotation view, turning it and
  // highlighting a face.
  CurrentObject.Release();
  CurrentObject.Create();
  if (!LoadObjectFile(CurrentObject, object)) return 1;
  main.CmRotationViewShow();
  for (int i = 0; i < 3; ++i) main.RotationViewWin->Rotate(idRotateZ);
  main.RotationViewWin->Rotate(idRotateX);
  main.FaceTreeWin->SetDlgItemText(idFaceNumber, "4");
  main.FaceTreeWin->ButtonClicked(idSelectFace);
  main.CmRedraw();
  QApplication::processEvents();

  std::vector<QWidget*> windows;
  QRect extent;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!w->isVisible()) continue;
    windows.push_back(w);
    extent |= w->geometry().adjusted(-1, -kTitleHeight - 1, 1, 1);
  }
  if (windows.empty()) return 1;
  extent.adjust(-kMargin, -kMargin, kMargin, kMargin);
  QImage picture(extent.size(), QImage::Format_RGB32);
  picture.fill(QColor(160, 160, 160));
  {
    QPainter painter(&picture);
    for (QWidget* w : windows) DrawWindow(painter, w, w->geometry().topLeft() - extent.topLeft());
  }
  if (!picture.save(output, "PNG")) {
    std::fprintf(stderr, "voxtrel-screenshot: cannot write %s\n", output);
    return 3;
  }
  return 0;
}
