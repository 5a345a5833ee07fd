/*
 * Maps points linearly to the picture coordinates that visibility compares.
 */
#include "model/projection.h"

ProjectedOffset IsoOffset(double X, double Y, double Z) {
  // (2, 0, 0) gives (-1.732, 1): left and down.
  return ProjectedOffset{-kIsoAcross * (X - Y), (X + Y) / 2 - Z};
}
