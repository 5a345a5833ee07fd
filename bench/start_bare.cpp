// The start-up baseline: a bare main window of the editor's size with a menu bar, shown and
// painted once, then closed. Exit code 0 only when it painted.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>
#include <cstdlib>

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
  bool painted = false;
  PaintWatch watch({&window}, [&] {
    painted = true;
    window.close();
  });
  QTimer::singleShot(kStartTimeoutMs, &window, &QWidget::close);
  window.show();
  const int code = app.exec();
  ReportPeakMemory();
  return painted ? code : 2;
}
