/*
 * Composes single-axis turns into one for a point, and RotateAll applies it to the stored
 * vertices, so successive calls accumulate.
 */
#include "model/rotation.h"

#include <algorithm>
#include <cmath>

#include "model/wire_object.h"

void RotateX(double&, double& Y, double& Z, double angle) {
  if (angle == 0) return;
  const double S = std::sin(angle), C = std::cos(angle);
  // Both results wait in locals because z still needs the old Y: a quarter turn takes Y = 1, Z = 0
  // to about 0, -1.
  const double y = Y * C + Z * S;
  const double z = Z * C - Y * S;
  Y = y;
  Z = z;
}

void RotateY(double& X, double&, double& Z, double angle) {
  if (angle == 0) return;
  const double S = std::sin(angle), C = std::cos(angle);
  const double x = X * C + Z * S;
  const double z = Z * C - X * S;
  X = x;
  Z = z;
}

void RotateZ(double& X, double& Y, double&, double angle) {
  if (angle == 0) return;
  const double S = std::sin(angle), C = std::cos(angle);
  const double x = X * C - Y * S;
  const double y = Y * C + X * S;
  X = x;
  Y = y;
}

void RotatePoint(double& X, double& Y, double& Z, double aX, double aY, double aZ) {
  // The order matters: quarter turns about X then Z take (0, 1, 0) to (0, 0, -1), but Z then X to
  // (-1, 0, 0).
  RotateX(X, Y, Z, aX);
  RotateY(X, Y, Z, aY);
  RotateZ(X, Y, Z, aZ);
}

void WireObject::RotateAll(double aX, double aY, double aZ) {
  if (!Valid) return;
  const int count = std::min<int>(VertexCount, MaxVertices);
  for (int i = 0; i < count; ++i) {
    Vertex& v = Vertices[i];
    RotatePoint(v.X, v.Y, v.Z, aX, aY, aZ);
  }
}
