// The start-up baseline on an X server: a bare program that maps the windows the editor
// maps, a main window of the editor's size with a menu bar and four tool windows it owns,
// three of the drawing windows' 640 x 480 and one of the palette's 121 x 204, each shown
// and painted once, then closed. Exit code 0 only when all five painted.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>
#include <cstdlib>
#include <memory>
#include <vector>

#include "paint_watch.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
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
  int offset = 0;
  for (const Tool& tool : tools) {
    auto widget = std::make_unique<QWidget>(&window, Qt::Tool);
    widget->setWindowTitle(QString::fromUtf8(tool.title));
    widget->resize(tool.width, tool.height);
    offset += 30;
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
