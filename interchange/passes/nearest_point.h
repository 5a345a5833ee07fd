#pragma once
// The point of a triangle nearest to a given point, as the shares of the triangle's corners.
#include <algorithm>
#include <array>

using Point3 = std::array<double, 3>;
using CornerShares = std::array<double, 3>;

// The point with the shares `s` of a, b and c.
inline Point3 PointOfShares(const CornerShares& s, const Point3& a, const Point3& b,
                            const Point3& c) {
  return {s[0] * a[0] + s[1] * b[0] + s[2] * c[0], s[0] * a[1] + s[1] * b[1] + s[2] * c[1],
          s[0] * a[2] + s[1] * b[2] + s[2] * c[2]};
}

inline double SquaredLength(const Point3& from, const Point3& to) {
  const double x = to[0] - from[0], y = to[1] - from[1], z = to[2] - from[2];
  return x * x + y * y + z * z;
}

// The shares of a, b and c in the point of triangle abc nearest to p, found by the region of
// the triangle p lies over; of a triangle without area, the nearest point of its three sides.
inline CornerShares NearestShares(const Point3& p, const Point3& a, const Point3& b,
                                  const Point3& c) {
  const auto minus = [](const Point3& u, const Point3& v) {
    return Point3{u[0] - v[0], u[1] - v[1], u[2] - v[2]};
  };
  const auto dot = [](const Point3& u, const Point3& v) {
    return u[0] * v[0] + u[1] * v[1] + u[2] * v[2];
  };
  const Point3 ab = minus(b, a), ac = minus(c, a), ap = minus(p, a);
  const double d1 = dot(ab, ap), d2 = dot(ac, ap);
  if (d1 <= 0 && d2 <= 0) return {1, 0, 0};
  const Point3 bp = minus(p, b);
  const double d3 = dot(ab, bp), d4 = dot(ac, bp);
  if (d3 >= 0 && d4 <= d3) return {0, 1, 0};
  const double vc = d1 * d4 - d3 * d2;
  if (vc <= 0 && d1 >= 0 && d3 <= 0) {
    const double v = d1 / (d1 - d3);
    return {1 - v, v, 0};
  }
  const Point3 cp = minus(p, c);
  const double d5 = dot(ab, cp), d6 = dot(ac, cp);
  if (d6 >= 0 && d5 <= d6) return {0, 0, 1};
  const double vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) {
    const double w = d2 / (d2 - d6);
    return {1 - w, 0, w};
  }
  const double va = d3 * d6 - d5 * d4;
  if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0) {
    const double w = (d4 - d3) / ((d4 - d3) + (d5 - d6));
    return {0, 1 - w, w};
  }
  const double sum = va + vb + vc;
  if (sum > 0) return {va / sum, vb / sum, vc / sum};
  // No area: the nearest of the three sides' nearest points.
  const Point3 bc = minus(c, b);
  const auto share = [](double along, double length) {
    return std::clamp(along / std::max(length, 1e-300), 0.0, 1.0);
  };
  const double t1 = share(d1, dot(ab, ab)), t2 = share(d2, dot(ac, ac)),
               t3 = share(dot(bc, bp), dot(bc, bc));
  const CornerShares sides[3] = {{1 - t1, t1, 0}, {1 - t2, 0, t2}, {0, 1 - t3, t3}};
  const CornerShares* best = &sides[0];
  double nearest = SquaredLength(p, PointOfShares(sides[0], a, b, c));
  for (int s = 1; s < 3; ++s) {
    const double d = SquaredLength(p, PointOfShares(sides[s], a, b, c));
    if (d < nearest) nearest = d, best = &sides[s];
  }
  return *best;
}
