#include "model/visibility.h"

#include <algorithm>
#include <cmath>

#include "model/projection.h"
#include "model/wire_object.h"

namespace {

struct Corners {
  std::uint16_t n[4];
  int count = 0;
};

bool InTable(std::uint16_t n) { return n >= 1 && n <= MaxVertices; }

// The face's corners in order, each vertex once; none when one of them is outside the table.
Corners DistinctCorners(const Face& f) {
  Corners c;
  for (std::uint16_t n : {f.V1, f.V2, f.V3, f.V4}) {
    if (!InTable(n)) return Corners{};
    if (std::find(c.n, c.n + c.count, n) == c.n + c.count) c.n[c.count++] = n;
  }
  return c;
}

// Whether the face's outline runs between a and b, in either direction.
bool Holds(const Face& f, std::uint16_t a, std::uint16_t b) {
  const std::uint16_t c[5] = {f.V1, f.V2, f.V3, f.V4, f.V1};
  for (int i = 0; i < 4; ++i)
    if ((c[i] == a && c[i + 1] == b) || (c[i] == b && c[i + 1] == a)) return true;
  return false;
}

bool HasCorner(const Face& f, std::uint16_t n) {
  return f.V1 == n || f.V2 == n || f.V3 == n || f.V4 == n;
}

struct Vec {
  double x = 0, y = 0, z = 0;
};
Vec Sub(const Vertex& p, const Vertex& q) { return {p.X - q.X, p.Y - q.Y, p.Z - q.Z}; }
Vec Cross(Vec a, Vec b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double Length(Vec a) { return std::sqrt(Dot(a, a)); }

// The normal of the face's plane near its side from a to b: of the whole face when it is
// flat, else of the triangle 1-2-3 or 1-3-4 that holds the side. Zero when there is none.
Vec NormalAt(const WireObject& o, const Face& f, std::uint16_t a, std::uint16_t b,
             double flatness) {
  const Corners c = DistinctCorners(f);
  if (c.count < 3) return {};
  const auto at = [&](int i) -> const Vertex& { return o.Vertices[c.n[i] - 1]; };
  const Vec n123 = Cross(Sub(at(1), at(0)), Sub(at(2), at(0)));
  if (c.count == 3) return n123;
  const Vec n134 = Cross(Sub(at(2), at(0)), Sub(at(3), at(0)));
  const Vec whole{n123.x + n134.x, n123.y + n134.y, n123.z + n134.z};
  const double len = Length(whole);
  // Flat: the fourth corner lies in the plane of the first three.
  const double off = len > 0 ? std::abs(Dot(whole, Sub(at(3), at(0)))) / len : 0;
  if (off <= flatness) return whole;
  const bool firstHalf = (a == c.n[0] && b == c.n[1]) || (a == c.n[1] && b == c.n[0]) ||
                         (a == c.n[1] && b == c.n[2]) || (a == c.n[2] && b == c.n[1]);
  return firstHalf ? n123 : n134;
}

// The picture of a point: across, down (as the projection, without its offset) and depth.
struct Uvw {
  double u, v, w;
};
Uvw UvwOf(const Vertex& p) {
  const ProjectedOffset o = IsoOffset(p.X, p.Y, p.Z);
  return {o.across, o.down, p.X + p.Y + p.Z};
}

}  // namespace

bool Visibility::SameAsLast(const WireObject& object, double creaseDegrees,
                            bool hiddenPieces) const {
  if (!lastValid_ || !object.Valid || object.FaceCount != lastFaceCount_ ||
      creaseDegrees != lastCrease_ || hiddenPieces != lastHidden_)
    return false;
  const int faces = std::min<int>(object.FaceCount, MaxFaces);
  const auto sameVertex = [](const Vertex& p, const Vertex& q) {
    return p.X == q.X && p.Y == q.Y && p.Z == q.Z;
  };
  const auto sameFace = [](const Face& f, const Face& g) {
    return f.V1 == g.V1 && f.V2 == g.V2 && f.V3 == g.V3 && f.V4 == g.V4;
  };
  return std::equal(object.Vertices.get(), object.Vertices.get() + MaxVertices,
                    lastVertices_.begin(), sameVertex) &&
         std::equal(object.Faces.get(), object.Faces.get() + faces, lastFaces_.begin(), sameFace);
}

void Visibility::KeepAsLast(const WireObject& object, double creaseDegrees, bool hiddenPieces) {
  lastValid_ = object.Valid;
  if (!lastValid_) return;
  lastVertices_.assign(object.Vertices.get(), object.Vertices.get() + MaxVertices);
  lastFaces_.assign(object.Faces.get(), object.Faces.get() + std::min<int>(object.FaceCount, MaxFaces));
  lastFaceCount_ = object.FaceCount;
  lastCrease_ = creaseDegrees;
  lastHidden_ = hiddenPieces;
}

void Visibility::Compute(const WireObject& object, double creaseDegrees, bool hiddenPieces) {
  if (SameAsLast(object, creaseDegrees, hiddenPieces)) {
    if (hiddenPieces) hidersOf_ = &object;
    return;
  }
  KeepAsLast(object, creaseDegrees, hiddenPieces);
  edges_.clear();
  runs_.clear();
  hiders_.clear();
  hidersOf_ = nullptr;
  if (!object.Valid) return;
  pictures_.assign(MaxVertices, Picture{});
  double lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
  bool any = false;
  for (int i = 0; i < MaxVertices; ++i) {
    const Uvw p = UvwOf(object.Vertices[i]);
    const bool finite = std::isfinite(p.u) && std::isfinite(p.v) && std::isfinite(p.w);
    pictures_[i] = {p.u, p.v, p.w, finite};
    if (!finite) continue;
    const double c[3] = {p.u, p.v, p.w};
    for (int k = 0; k < 3; ++k) {
      lo[k] = any ? std::min(lo[k], c[k]) : c[k];
      hi[k] = any ? std::max(hi[k], c[k]) : c[k];
    }
    any = true;
  }
  // Closer than this in the picture or in depth is the same place: rounding, not geometry.
  const double size = std::max({hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2], 1e-300});
  epsUV_ = size * 1e-9;
  epsW_ = size * 1e-9;

  FindEdges(object);
  FindSharpness(object, creaseDegrees);
  if (!hiddenPieces) {
    for (ObjectEdge& e : edges_) {
      e.firstRun = static_cast<std::uint32_t>(runs_.size());
      e.runCount = 1;
      runs_.push_back({0, 1, false});
    }
    return;
  }
  BuildHiders(object);
  BuildGrid();
  hidersOf_ = &object;
  stamps_.assign(hiders_.size(), 0);
  std::uint32_t stamp = 0;
  for (ObjectEdge& e : edges_) {
    e.firstRun = static_cast<std::uint32_t>(runs_.size());
    SplitEdge(object, e, ++stamp);
    e.runCount = static_cast<std::uint32_t>(runs_.size()) - e.firstRun;
  }
}

void Visibility::FindEdges(const WireObject& object) {
  // Edges by their lower vertex: a short list at each, searched for the higher one.
  edgeHead_.assign(MaxVertices + 1, -1);
  edgeNext_.clear();
  const int faces = std::min<int>(object.FaceCount, MaxFaces);
  for (int f = 0; f < faces; ++f) {
    const Face& face = object.Faces[f];
    const std::uint16_t c[5] = {face.V1, face.V2, face.V3, face.V4, face.V1};
    const auto add = [&](std::uint16_t a, std::uint16_t b) {
      const std::uint16_t low = std::min(a, b), high = std::max(a, b);
      int k = edgeHead_[low];
      while (k >= 0 && std::max(edges_[k].a, edges_[k].b) != high) k = edgeNext_[k];
      if (k >= 0) return;
      edgeNext_.push_back(edgeHead_[low]);
      edgeHead_[low] = static_cast<int>(edges_.size());
      edges_.push_back(ObjectEdge{a, b, true, 0, 0});
    };
    std::uint16_t point = 0;  // a corner the outline only draws back onto itself
    bool line = false;
    for (int i = 0; i < 4; ++i) {
      const std::uint16_t a = c[i], b = c[i + 1];
      if (!InTable(a) || !InTable(b)) continue;
      if (a == b) {
        point = a;
        continue;
      }
      line = true;
      add(a, b);
    }
    // A face that is one point stays in the picture as that point.
    if (point && !line) add(point, point);
  }
}

void Visibility::FindSharpness(const WireObject& object, double creaseDegrees) {
  const double cosCrease = std::cos(creaseDegrees * 3.14159265358979323846 / 180);
  // The two faces of each edge, or -2 once a third is found.
  std::vector<int> first(edges_.size(), -1), second(edges_.size(), -1);
  const int faces = std::min<int>(object.FaceCount, MaxFaces);
  for (int f = 0; f < faces; ++f) {
    const Face& face = object.Faces[f];
    const std::uint16_t c[5] = {face.V1, face.V2, face.V3, face.V4, face.V1};
    for (int i = 0; i < 4; ++i) {
      const std::uint16_t a = c[i], b = c[i + 1];
      if (!InTable(a) || !InTable(b) || a == b) continue;
      const std::uint16_t low = std::min(a, b), high = std::max(a, b);
      int k = edgeHead_[low];
      while (std::max(edges_[k].a, edges_[k].b) != high) k = edgeNext_[k];
      if (first[k] == f || second[k] == f) continue;  // the same face again
      if (first[k] == -1) first[k] = f;
      else if (second[k] == -1) second[k] = f;
      else second[k] = -2;
    }
  }
  const double flatness = epsW_;
  for (std::size_t k = 0; k < edges_.size(); ++k) {
    ObjectEdge& e = edges_[k];
    e.sharp = true;
    if (first[k] < 0 || second[k] < 0) continue;
    const Face& f1 = object.Faces[first[k]];
    const Face& f2 = object.Faces[second[k]];
    const Vec n1 = NormalAt(object, f1, e.a, e.b, flatness);
    const Vec n2 = NormalAt(object, f2, e.a, e.b, flatness);
    const double l1 = Length(n1), l2 = Length(n2);
    if (!(l1 > 0) || !(l2 > 0)) continue;
    // The angle between the planes, whichever way round each face's corners run.
    if (std::abs(Dot(n1, n2)) / (l1 * l2) <= cosCrease) continue;
    // A silhouette: the two faces' images on one side of the edge's image.
    const Picture pa = PictureOf(e.a), pb = PictureOf(e.b);
    const double du = pb.u - pa.u, dv = pb.v - pa.v;
    const double len = std::sqrt(du * du + dv * dv);
    if (!(len > epsUV_)) continue;  // seen end-on
    const auto side = [&](const Face& f) {
      double best = 0;
      for (std::uint16_t n : {f.V1, f.V2, f.V3, f.V4}) {
        if (!InTable(n) || n == e.a || n == e.b) continue;
        const Picture p = PictureOf(n);
        const double s = (du * (p.v - pa.v) - dv * (p.u - pa.u)) / len;
        if (std::abs(s) > std::abs(best)) best = s;
      }
      return std::abs(best) <= epsUV_ ? 0 : (best > 0 ? 1 : -1);
    };
    const int s1 = side(f1), s2 = side(f2);
    e.sharp = s1 == 0 || s2 == 0 || s1 == s2;
  }
}

// The triangle i-j-k of `face` as a hider, unless its image is edge-on or not finite.
void Visibility::AddHider(int face, std::uint16_t i, std::uint16_t j, std::uint16_t k) {
  const Picture p[3] = {PictureOf(i), PictureOf(j), PictureOf(k)};
  if (!p[0].finite || !p[1].finite || !p[2].finite) return;
  const double area2 =
      (p[1].u - p[0].u) * (p[2].v - p[0].v) - (p[1].v - p[0].v) * (p[2].u - p[0].u);
  // Seen edge-on, a triangle covers nothing.
  if (!(std::abs(area2) > epsUV_ * epsUV_)) return;
  Hider h;
  const double orient = area2 > 0 ? 1 : -1;
  for (int s = 0; s < 3; ++s) {
    const Picture& from = p[s];
    const Picture& to = p[(s + 1) % 3];
    h.u[s] = from.u;
    h.v[s] = from.v;
    const double eu = to.u - from.u, ev = to.v - from.v;
    const double len = std::sqrt(eu * eu + ev * ev);
    h.eu[s] = eu;
    h.ev[s] = ev;
    h.len[s] = len;
    // Positive inside: to the left of each side of a triangle that runs anticlockwise.
    h.nu[s] = -ev / len * orient;
    h.nv[s] = eu / len * orient;
    h.d[s] = -(h.nu[s] * from.u + h.nv[s] * from.v);
  }
  // The plane w = a u + b v + c through the three corners.
  const double du1 = p[1].u - p[0].u, dv1 = p[1].v - p[0].v, dw1 = p[1].w - p[0].w;
  const double du2 = p[2].u - p[0].u, dv2 = p[2].v - p[0].v, dw2 = p[2].w - p[0].w;
  h.a = (dw1 * dv2 - dw2 * dv1) / area2;
  h.b = (du1 * dw2 - du2 * dw1) / area2;
  h.c = p[0].w - h.a * p[0].u - h.b * p[0].v;
  h.umin = std::min({p[0].u, p[1].u, p[2].u});
  h.umax = std::max({p[0].u, p[1].u, p[2].u});
  h.vmin = std::min({p[0].v, p[1].v, p[2].v});
  h.vmax = std::max({p[0].v, p[1].v, p[2].v});
  h.wmax = std::max({p[0].w, p[1].w, p[2].w});
  h.face = face;
  hiders_.push_back(h);
}

void Visibility::BuildHiders(const WireObject& object) {
  const int faces = std::min<int>(object.FaceCount, MaxFaces);
  for (int f = 0; f < faces; ++f) {
    const Corners c = DistinctCorners(object.Faces[f]);
    if (c.count < 3) continue;
    if (c.count == 3) {
      AddHider(f, c.n[0], c.n[1], c.n[2]);
      continue;
    }
    // A flat four-corner face is its polygon: cut along the diagonal 1-3 when that lies
    // inside its image, else along 2-4. One that is not flat is the triangles 1-2-3, 1-3-4.
    const Picture p1 = PictureOf(c.n[0]), p2 = PictureOf(c.n[1]), p3 = PictureOf(c.n[2]),
                  p4 = PictureOf(c.n[3]);
    const auto sideOf = [](const Picture& a, const Picture& b, const Picture& q) {
      return (b.u - a.u) * (q.v - a.v) - (b.v - a.v) * (q.u - a.u);
    };
    const bool acrossOk = sideOf(p1, p3, p2) * sideOf(p1, p3, p4) < 0;
    bool flat = false;
    if (!acrossOk) {
      const auto& V = object.Vertices;
      const Vec n = Cross(Sub(V[c.n[1] - 1], V[c.n[0] - 1]), Sub(V[c.n[2] - 1], V[c.n[0] - 1]));
      const double len = Length(n);
      flat = len == 0 || std::abs(Dot(n, Sub(V[c.n[3] - 1], V[c.n[0] - 1]))) / len <= epsW_;
    }
    if (acrossOk || !flat) {
      AddHider(f, c.n[0], c.n[1], c.n[2]);
      AddHider(f, c.n[0], c.n[2], c.n[3]);
    } else {
      AddHider(f, c.n[1], c.n[2], c.n[3]);
      AddHider(f, c.n[1], c.n[3], c.n[0]);
    }
  }
}

void Visibility::BuildGrid() {
  gridW_ = gridH_ = 1;
  cellStart_.assign(2, 0);
  cellItems_.clear();
  if (hiders_.empty()) return;
  double u0 = hiders_[0].umin, u1 = hiders_[0].umax, v0 = hiders_[0].vmin,
         v1 = hiders_[0].vmax;
  for (const Hider& h : hiders_) {
    u0 = std::min(u0, h.umin);
    u1 = std::max(u1, h.umax);
    v0 = std::min(v0, h.vmin);
    v1 = std::max(v1, h.vmax);
  }
  // About one cell per triangle, the cells as square as the picture allows.
  const double w = std::max(u1 - u0, epsUV_), h = std::max(v1 - v0, epsUV_);
  const double n = static_cast<double>(hiders_.size());
  gridW_ = std::clamp(static_cast<int>(std::ceil(std::sqrt(n * w / h))), 1, 512);
  gridH_ = std::clamp(static_cast<int>(std::ceil(n / gridW_)), 1, 512);
  gridU0_ = u0;
  gridV0_ = v0;
  cellU_ = w / gridW_;
  cellV_ = h / gridH_;
  const auto cellX = [&](double u) {
    return std::clamp(static_cast<int>(std::floor((u - gridU0_) / cellU_)), 0, gridW_ - 1);
  };
  const auto cellY = [&](double v) {
    return std::clamp(static_cast<int>(std::floor((v - gridV0_) / cellV_)), 0, gridH_ - 1);
  };
  cellStart_.assign(static_cast<std::size_t>(gridW_) * gridH_ + 1, 0);
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t i = 0; i < hiders_.size(); ++i) {
      const Hider& hd = hiders_[i];
      const int x0 = cellX(hd.umin - epsUV_), x1 = cellX(hd.umax + epsUV_);
      const int y0 = cellY(hd.vmin - epsUV_), y1 = cellY(hd.vmax + epsUV_);
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
          const std::size_t cell = static_cast<std::size_t>(y) * gridW_ + x;
          if (pass == 0) ++cellStart_[cell + 1];
          else cellItems_[cellStart_[cell]++] = static_cast<int>(i);
        }
    }
    if (pass == 0) {
      for (std::size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
      cellItems_.resize(static_cast<std::size_t>(cellStart_.back()));
    } else {
      // The fill moved each start to the next cell's: move them back.
      for (std::size_t c = cellStart_.size() - 1; c > 0; --c) cellStart_[c] = cellStart_[c - 1];
      cellStart_[0] = 0;
    }
  }
}

void Visibility::GatherCandidates(const WireObject& object, const ObjectEdge& edge,
                                  const Picture& A, const Picture& B, std::uint32_t stamp) {
  const double u0 = A.u, v0 = A.v, u1 = B.u, v1 = B.v, wmin = std::min(A.w, B.w);
  candidates_.clear();
  if (hiders_.empty()) return;
  const double umin = std::min(u0, u1) - epsUV_, umax = std::max(u0, u1) + epsUV_;
  const double vmin = std::min(v0, v1) - epsUV_, vmax = std::max(v0, v1) + epsUV_;
  const auto cellX = [&](double u) {
    return std::clamp(static_cast<int>(std::floor((u - gridU0_) / cellU_)), 0, gridW_ - 1);
  };
  const auto cellY = [&](double v) {
    return std::clamp(static_cast<int>(std::floor((v - gridV0_) / cellV_)), 0, gridH_ - 1);
  };
  if (umax < gridU0_ || vmax < gridV0_ || umin > gridU0_ + cellU_ * gridW_ ||
      vmin > gridV0_ + cellV_ * gridH_)
    return;
  const int y0 = cellY(vmin), y1 = cellY(vmax);
  for (int y = y0; y <= y1; ++y) {
    // The part of the edge's image within this row of cells, as a range across.
    double ru0 = umin, ru1 = umax;
    if (std::abs(v1 - v0) > epsUV_ && y0 != y1) {
      const double rowTop = std::max(vmin, gridV0_ + cellV_ * y);
      const double rowBottom = std::min(vmax, gridV0_ + cellV_ * (y + 1));
      const double ta = std::clamp((rowTop - v0) / (v1 - v0), 0.0, 1.0);
      const double tb = std::clamp((rowBottom - v0) / (v1 - v0), 0.0, 1.0);
      const double ua = u0 + (u1 - u0) * ta, ub = u0 + (u1 - u0) * tb;
      ru0 = std::min(ua, ub) - epsUV_ - cellU_ * 1e-9;
      ru1 = std::max(ua, ub) + epsUV_ + cellU_ * 1e-9;
    }
    const int x0 = cellX(ru0), x1 = cellX(ru1);
    for (int x = x0; x <= x1; ++x) {
      const std::size_t cell = static_cast<std::size_t>(y) * gridW_ + x;
      for (int k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
        const int i = cellItems_[k];
        if (stamps_[i] == stamp) continue;
        stamps_[i] = stamp;
        const Hider& h = hiders_[i];
        // Only a face that reaches nearer than the edge's farthest point can hide some of it.
        if (h.wmax <= wmin + epsW_ || h.umin > umax || h.umax < umin || h.vmin > vmax ||
            h.vmax < vmin)
          continue;
        // Nowhere nearer than the edge: its plane behind both ends, so behind all between.
        if (!(h.a * u0 + h.b * v0 + h.c > A.w + epsW_) && !(h.a * u1 + h.b * v1 + h.c > B.w + epsW_))
          continue;
        // Both ends outside one side: the edge's image never enters the face's.
        bool apart = false;
        for (int s = 0; s < 3 && !apart; ++s)
          apart = h.nu[s] * u0 + h.nv[s] * v0 + h.d[s] < -epsUV_ &&
                  h.nu[s] * u1 + h.nv[s] * v1 + h.d[s] < -epsUV_;
        // Faces that hold the edge never hide it.
        if (apart || Holds(object.Faces[h.face], edge.a, edge.b)) continue;
        candidates_.push_back(i);
      }
    }
  }
}

bool Visibility::Covers(const Hider& h, double u, double v, double w) const {
  if (u < h.umin - epsUV_ || u > h.umax + epsUV_ || v < h.vmin - epsUV_ || v > h.vmax + epsUV_)
    return false;
  if (!(h.a * u + h.b * v + h.c > w + epsW_)) return false;
  // Its outline included: what lies behind a face's side is hidden by it.
  for (int s = 0; s < 3; ++s)
    if (h.nu[s] * u + h.nv[s] * v + h.d[s] < -epsUV_) return false;
  return true;
}

// The ends of the pieces of the edge from A to B, in splits_ from 0 to 1: where it passes
// through a candidate's plane or its image crosses a side of a candidate's image.
void Visibility::FindSplits(const Picture& A, const Picture& B) {
  const double du = B.u - A.u, dv = B.v - A.v;
  const double len2 = du * du + dv * dv;
  const double len = std::sqrt(len2);
  splits_.clear();
  splits_.push_back(0);
  splits_.push_back(1);
  const auto keep = [&](double t) {
    if (t > 0 && t < 1) splits_.push_back(t);
  };
  for (int i : candidates_) {
    const Hider& h = hiders_[i];
    // Where the edge passes through the face's plane.
    const double f0 = h.a * A.u + h.b * A.v + h.c - A.w;
    const double f1 = h.a * B.u + h.b * B.v + h.c - B.w;
    if ((f0 > 0) != (f1 > 0) && f0 != f1) keep(f0 / (f0 - f1));
    if (len2 <= epsUV_ * epsUV_) continue;  // seen end-on: no image to cross an outline
    // Where the edge's image crosses each side of the face's image.
    for (int s = 0; s < 3; ++s) {
      const double eu = h.eu[s], ev = h.ev[s];
      const double ru = h.u[s] - A.u, rv = h.v[s] - A.v;
      const double denom = du * ev - dv * eu;
      if (std::abs(denom) > 1e-12 * len * h.len[s]) {
        const double t = (ru * ev - rv * eu) / denom;
        const double sAlong = (ru * dv - rv * du) / denom;
        if (sAlong >= -1e-9 && sAlong <= 1 + 1e-9) keep(t);
      } else {
        // Along the side's line: its ends are where the edge's image comes onto it.
        keep((ru * du + rv * dv) / len2);
        keep(((ru + eu) * du + (rv + ev) * dv) / len2);
      }
    }
  }
  std::sort(splits_.begin(), splits_.end());
  // Splits closer than rounding are one: no piece is too short to judge at its middle.
  constexpr double kSame = 1e-12;
  std::size_t kept = 1;
  for (std::size_t k = 1; k < splits_.size(); ++k)
    if (splits_[k] - splits_[kept - 1] > kSame) splits_[kept++] = splits_[k];
  splits_.resize(kept);
  splits_.back() = 1;
}

void Visibility::SplitEdge(const WireObject& object, const ObjectEdge& e, std::uint32_t stamp) {
  const Picture A = PictureOf(e.a), B = PictureOf(e.b);
  if (!A.finite || !B.finite) {
    runs_.push_back({0, 1, false});
    return;
  }
  GatherCandidates(object, e, A, B, stamp);
  if (candidates_.empty()) {
    runs_.push_back({0, 1, false});
    return;
  }
  FindSplits(A, B);
  const double du = B.u - A.u, dv = B.v - A.v, dw = B.w - A.w;
  int last = -1;  // the candidate that hid the previous piece: the likeliest for the next
  const std::uint32_t runStart = static_cast<std::uint32_t>(runs_.size());
  for (std::size_t k = 0; k + 1 < splits_.size(); ++k) {
    const double t0 = splits_[k], t1 = splits_[k + 1];
    const double t = (t0 + t1) / 2;
    const double u = A.u + du * t, v = A.v + dv * t, w = A.w + dw * t;
    bool hidden = last >= 0 && Covers(hiders_[last], u, v, w);
    for (std::size_t c = 0; !hidden && c < candidates_.size(); ++c)
      if (Covers(hiders_[candidates_[c]], u, v, w)) {
        hidden = true;
        last = candidates_[c];
      }
    if (runs_.size() > runStart && runs_.back().hidden == hidden) runs_.back().to = t1;
    else runs_.push_back({t0, t1, hidden});
  }
}

bool Visibility::VertexSeen(const WireObject& object, std::uint16_t n) const {
  if (hidersOf_ != &object || !InTable(n) || hiders_.empty()) return true;
  const Picture p = PictureOf(n);
  if (!p.finite) return true;
  if (p.u < gridU0_ - epsUV_ || p.v < gridV0_ - epsUV_ ||
      p.u > gridU0_ + cellU_ * gridW_ + epsUV_ || p.v > gridV0_ + cellV_ * gridH_ + epsUV_)
    return true;
  const int x = std::clamp(static_cast<int>(std::floor((p.u - gridU0_) / cellU_)), 0, gridW_ - 1);
  const int y = std::clamp(static_cast<int>(std::floor((p.v - gridV0_) / cellV_)), 0, gridH_ - 1);
  const std::size_t cell = static_cast<std::size_t>(y) * gridW_ + x;
  for (int k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
    const Hider& h = hiders_[cellItems_[k]];
    if (!HasCorner(object.Faces[h.face], n) && Covers(h, p.u, p.v, p.w)) return false;
  }
  return true;
}
