#pragma once
// Device contexts that paint into a QImage: the drawing code of every window surface and
// of pictures drawn off screen.
#include <QFont>
#include <QImage>
#include <QSize>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/device_context.h"
#include "platform/view_transform.h"

// The font of TextOut: the system font, drawn without grey edges.
QFont LabelFont();
// The opaque box TextOut fills for `text` on `device`: its advance by the font's height.
QSize LabelExtent(std::string_view text, const QPaintDevice* device);

// Paints into `image`, which must outlive the context.
std::unique_ptr<DeviceContext> CreateImageDC(QImage& image);

// Paints into a shared image through `view`; `onRelease` runs when the context is destroyed,
// and `beforeDrawing`, when given, once before the context first draws. Pens, pixels and
// text keep their size at every scale.
std::unique_ptr<DeviceContext> CreateImageDC(std::shared_ptr<QImage> image,
                                             std::function<void()> onRelease,
                                             std::function<void()> beforeDrawing = nullptr,
                                             ViewTransform view = {});
