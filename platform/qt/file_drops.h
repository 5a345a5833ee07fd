#pragma once
// Files dropped on a window: taken from the drag as local paths and handed to the window's
// FilesDropped once the drop has ended.
class QWidget;
class PlatformWindow;

// Makes `frame`, the native window of `window`, take drops of local files.
void AcceptFileDrops(QWidget* frame, PlatformWindow* window);
