#pragma once
// What a drawing window draws an object with: at or below scale 1 the object itself through
// the window's view; zoomed in, a copy scaled about the origin through a view as much
// smaller, so that the picture shows the object's true shape at every scale.
#include <memory>

#include "model/wire_object.h"
#include "platform/window.h"

class DetailedDrawing {
 public:
  DetailedDrawing(PlatformWindow& window, const WireObject& object);
  DetailedDrawing(const DetailedDrawing&) = delete;
  DetailedDrawing& operator=(const DetailedDrawing&) = delete;

  // The object to draw: `object` or its scaled copy.
  const WireObject& Object() const { return copy_.Valid ? copy_ : *object_; }
  // A device context of the window that draws Object() where the window's view shows
  // `object`.
  std::unique_ptr<DeviceContext> GetDC() { return window_->GetDC(view_); }

 private:
  PlatformWindow* window_;
  const WireObject* object_;
  WireObject copy_;
  ViewTransform view_;
};
