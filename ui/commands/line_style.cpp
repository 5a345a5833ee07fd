/*
 * Handles the menu commands that choose how edges are drawn. Each copies the current style,
 * changes one part and passes the whole to Apply, so a new hidden-line mode keeps the sharp-edges
 * setting and the reverse.
 */
#include "model/line_style.h"
#include "platform/window.h"
#include "ui/commands.h"
#include "ui/main_window.h"
#include "ui/view_style.h"
#include "ui/windows/face_tree_window.h"
#include "ui/windows/rotation_view_window.h"
#include "ui/windows/vertex_tree_window.h"

namespace {

// Takes `style` for the drawing windows, shows it in the menu and repaints the four windows.
void Apply(MainWindow& win, const LineStyle& style) {
  // Must come before ShowLineStyle, which reads the style back to set the check marks.
  SetViewLineStyle(style);
  win.ShowLineStyle();
  win.InvalidateRect(true);
  win.VertexTreeWin->InvalidateRect(true);
  win.FaceTreeWin->InvalidateRect(true);
  win.RotationViewWin->InvalidateRect(true);
}

void ApplyHidden(MainWindow& win, HiddenLines hidden) {
  LineStyle style = ViewLineStyle();
  style.hidden = hidden;
  Apply(win, style);
}

}  // namespace

void MainWindow::CmHiddenShown() { ApplyHidden(*this, HiddenLines::Shown); }
void MainWindow::CmHiddenDashed() { ApplyHidden(*this, HiddenLines::Dashed); }
void MainWindow::CmHiddenRemoved() { ApplyHidden(*this, HiddenLines::Removed); }

void MainWindow::CmSharpEdgesOnly() {
  LineStyle style = ViewLineStyle();
  // A toggle, unlike the three hidden-line commands, which give the same result when repeated.
  style.sharpOnly = !style.sharpOnly;
  Apply(*this, style);
}

void MainWindow::ShowLineStyle() {
  const LineStyle& style = ViewLineStyle();
  // All three items test one value, so at most one is checked.
  CheckMenuItem(cmHiddenShown, style.hidden == HiddenLines::Shown);
  CheckMenuItem(cmHiddenDashed, style.hidden == HiddenLines::Dashed);
  CheckMenuItem(cmHiddenRemoved, style.hidden == HiddenLines::Removed);
  CheckMenuItem(cmSharpEdgesOnly, style.sharpOnly);
}
