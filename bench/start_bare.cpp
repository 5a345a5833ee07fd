// The start-up baseline: a bare main window of the editor's size with a menu bar, shown and
// painted once, then closed. With --tool-windows it also maps four tool windows that it
// owns, as the editor does: three of the drawing windows' 640 x 480 and one of the
// palette's 121 x 204. Exit code 0 only when every window painted.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "paint_watch.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const bool toolWindows = argc > 1 && std::strcmp(argv[1], "--tool-windows") == 0;
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Voxtrel"));
  for (const char* title : {"Файл", "Объект", "Просмотр", "Инструменты"})
    window.menuBar()->addMenu(QString::fromUtf8(title))->addAction(QStringLiteral("..."));
  window.menuBar()->addAction(QString::fromUtf8("О программе..."));
  window.resize(640, 480 + window.menuBar()->sizeHint().height());

  struct Tool {
    const char* title;
    int width, height;
  };
  const Tool tools[] = {{"Дерево вершин", 640, 480},
                        {"Просмотр объекта", 640, 480},
                        {"Дерево граней", 640, 480},
                        {"Менюшка", 121, 204}};
  std::vector<std::unique_ptr<QWidget>> owned;
  std::set<const QObject*> watched = {&window};
  for (const Tool& tool : tools) {
    if (!toolWindows) break;
    auto widget = std::make_unique<QWidget>(&window, Qt::Tool);
    widget->setWindowTitle(QString::fromUtf8(tool.title));
    widget->resize(tool.width, tool.height);
    const int offset = 30 * static_cast<int>(owned.size() + 1);
    widget->move(offset, offset);
    watched.insert(widget.get());
    owned.push_back(std::move(widget));
  }

  bool painted = false;
  PaintWatch watch(watched, [&] {
    painted = true;
    window.close();
  });
  QTimer::singleShot(kStartTimeoutMs, &window, &QWidget::close);
  window.show();
  for (const auto& widget : owned) widget->show();
  const int code = app.exec();
  ReportPeakMemory();
  return painted ? code : 2;
}
