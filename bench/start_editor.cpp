// Starts the editor as the program does, waits until its five windows have painted once, then
// closes the main window, which ends the program. Exit code 0 only when all five painted.
#include <QTimer>
#include <cstdlib>

#include "paint_watch.h"
#include "ui/editor_app.h"
#include "platform/qt/native.h"
#include "ui/windows/face_tree_window.h"
#include "ui/windows/rotation_view_window.h"
#include "ui/windows/tool_palette.h"
#include "ui/windows/vertex_tree_window.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  EditorApp app(argc, argv);
  MainWindow& win = app.Main();
  bool painted = false;
  PaintWatch watch({ClientWidgetOf(win), ClientWidgetOf(*win.VertexTreeWin),
                    ClientWidgetOf(*win.RotationViewWin), ClientWidgetOf(*win.FaceTreeWin),
                    ClientWidgetOf(*win.PaletteWin)},
                   [&] {
                     painted = true;
                     win.Close();
                   });
  QTimer::singleShot(kStartTimeoutMs, [&] { win.Close(); });
  const int code = app.Run();
  ReportPeakMemory();
  return painted ? code : 2;
}
