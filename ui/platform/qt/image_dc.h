#pragma once
// Device contexts that paint into a QImage: the drawing code of every window surface and
// of pictures drawn off screen.
#include <QImage>
#include <functional>
#include <memory>

#include "ui/platform/device_context.h"

// Paints into `image`, which must outlive the context.
std::unique_ptr<DeviceContext> CreateImageDC(QImage& image);

// Paints into a shared image; `onRelease` runs when the context is destroyed, and
// `beforeDrawing`, when given, once before the context first draws.
std::unique_ptr<DeviceContext> CreateImageDC(std::shared_ptr<QImage> image,
                                             std::function<void()> onRelease,
                                             std::function<void()> beforeDrawing = nullptr);
