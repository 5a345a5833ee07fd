// Ten thousand presses of the rotation view's buttons on the copy of a full object.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <cmath>

#include "gui/cmd_fixture.h"
#include "heap_in_use.h"
#include "model/rotation.h"
#include "soak_object.h"
#include "ui/commands.h"

namespace {

// Presses of X, then of Y, then of Z: ten thousand in all.
constexpr int kPresses[3] = {3333, 3333, 3334};

// The turn of `n` steps about one axis at once, with the sine and cosine of the whole angle.
Vertex Turned(Vertex v, int axis, int n) {
  // Turns about one axis add up, so n steps equal a single turn by n * RotationStep. Using one
  // sine and cosine gives a reference free of the rounding that thousands of presses pile up.
  const double a = n * RotationStep, S = std::sin(a), C = std::cos(a);
  // Both new coordinates need both old ones; reading v after its first assignment would mix turned
  // and unturned values.
  const Vertex o = v;
  if (axis == 0) {
    // The sense differs by axis: a quarter turn here takes +Y to -Z, while about Z it takes +X to
    // +Y.
    v.Y = o.Y * C + o.Z * S;
    v.Z = o.Z * C - o.Y * S;
  } else if (axis == 1) {
    v.X = o.X * C + o.Z * S;
    v.Z = o.Z * C - o.X * S;
  } else {
    v.X = o.X * C - o.Y * S;
    v.Y = o.Y * C + o.X * S;
  }
  return v;
}

int RedPixels(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == qRgb(255, 0, 0);
  return n;
}

class RotationSoakTest : public CommandTest {};

TEST_F(RotationSoakTest, EveryPressTurnsTheCopyOneStepAndTheHeapStaysLevel) {
  MakeSoakObject(CurrentObject);
  const std::vector<Vertex> vertices = VerticesOf(CurrentObject);
  const std::vector<Face> faces = FacesOf(CurrentObject);
  win.SendCommand(cmRotationViewShow);
  ProcessPendingPaints();
  RotationViewWindow& view = *win.RotationViewWin;
  const int ids[3] = {idRotateX, idRotateY, idRotateZ};

  std::size_t heapAfterWarmUp = 0;
  int press = 0;
  for (int axis = 0; axis < 3; ++axis) {
    auto* button = qobject_cast<QAbstractButton*>(ControlOf(view, ids[axis]));
    ASSERT_NE(button, nullptr);
    for (int i = 0; i < kPresses[axis]; ++i) {
      button->click();
      ++press;
      ASSERT_EQ(view.PrivateCopy.VertexCount, MaxVertices) << "press " << press;
      ASSERT_EQ(view.PrivateCopy.FaceCount, MaxFaces) << "press " << press;
      if (press % 100 == 0) ProcessPendingPaints();
      // The baseline is taken after the paints of press 1000, so that memory filled once by early
      // presses and repaints does not count as growth.
      if (press == 1000) heapAfterWarmUp = HeapInUse();
    }
  }
  ProcessPendingPaints();
  EXPECT_LE(HeapInUse(), heapAfterWarmUp + kHeapGrowthTolerance)
      << "heap after press 1000: " << heapAfterWarmUp;

  for (int i = 0; i < MaxVertices; ++i) {
    Vertex expected = vertices[i];
    // Turns about different axes do not commute, so the reference must follow the order of the
    // presses: 3333 steps about X, 3333 about Y, then 3334 about Z.
    for (int axis = 0; axis < 3; ++axis) expected = Turned(expected, axis, kPresses[axis]);
    const Vertex& got = view.PrivateCopy.Vertices[i];
    // The copy carries the rounding of ten thousand small turns, so exact equality would be too
    // strict.
    ASSERT_NEAR(got.X, expected.X, 1e-6) << "vertex " << i + 1;
    ASSERT_NEAR(got.Y, expected.Y, 1e-6) << "vertex " << i + 1;
    ASSERT_NEAR(got.Z, expected.Z, 1e-6) << "vertex " << i + 1;
  }
  EXPECT_EQ(FacesOf(view.PrivateCopy), faces);
  EXPECT_EQ(VerticesOf(CurrentObject), vertices) << "turning the copy leaves the object alone";
  EXPECT_GT(RedPixels(SurfaceImage(view)), 0) << "the last repaint drew the copy in red";
}

}  // namespace
