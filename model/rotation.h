#pragma once
// Turning points about the axes through the object's origin.

inline constexpr double RotationStep = 0.1;  // radian, one press of a rotation button

// Each turns the two coordinates across its axis, in place. An angle of exactly 0 leaves the
// point untouched. RotateX turns +Y toward -Z for a positive angle; RotateY turns +Z toward
// +X; RotateZ turns +X toward +Y.
using RotatePair = void (*)(double& X, double& Y, double& Z, double angle);
void RotateX(double& X, double& Y, double& Z, double angle);
void RotateY(double& X, double& Y, double& Z, double angle);
void RotateZ(double& X, double& Y, double& Z, double angle);

// RotateX by aX, then RotateY by aY, then RotateZ by aZ.
void RotatePoint(double& X, double& Y, double& Z, double aX, double aY, double aZ);
