#include "platform/qt/x11_map.h"

#include <QGuiApplication>
#include <QWindow>
#include <xcb/xcb.h>

void MapAgainOnX11(QWidget* topLevel) {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !topLevel->windowHandle()) return;
  xcb_connection_t* connection = x11->connection();
  // A map of a window that is mapped already does nothing.
  xcb_map_window(connection, static_cast<xcb_window_t>(topLevel->winId()));
  xcb_flush(connection);
}
