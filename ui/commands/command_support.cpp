/*
 * Defines the delete dialogs' shared buffer and the invalidation that follows a new or opened
 * object.
 */
#include "ui/commands/command_support.h"

#include "ui/main_window.h"
#include "ui/windows/rotation_view_window.h"
#include "ui/windows/vertex_tree_window.h"

TransferBuffer<1, 4> DeleteNumberBuffer;

void InvalidateFileViews(MainWindow& win) {
  win.InvalidateRect(true);
  win.VertexTreeWin->InvalidateRect(true);
  win.RotationViewWin->InvalidateRect(true);
}
