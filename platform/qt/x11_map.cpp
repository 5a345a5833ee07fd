#include "platform/qt/x11_map.h"

#include <QGuiApplication>
#include <QWindow>
#include <xcb/xcb.h>

void MapAgainOnX11(QWidget* topLevel) {
  // The offscreen platform answers to the X11 interface too, without a connection.
  if (QGuiApplication::platformName() != QLatin1String("xcb") || !topLevel->windowHandle())
    return;
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection) return;
  // A map of a window that is mapped already does nothing.
  xcb_map_window(connection, static_cast<xcb_window_t>(topLevel->winId()));
  xcb_flush(connection);
}
