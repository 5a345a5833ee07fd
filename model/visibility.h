#pragma once
// Which pieces of an object's edges the viewer sees, and which edges are sharp.
//
// The picture keeps a point's image when the point moves along (1, 1, 1); of two points with
// one image, the one with the larger X + Y + Z is nearer. Every face with three or more
// distinct corners, all of them in the vertex table, is opaque: a flat face as its polygon, a
// four-corner face that is not flat as the triangles 1-2-3 and 1-3-4. A point of an edge is
// hidden where a face that does not hold the edge covers its image and is nearer there.
//
// Each edge is split where its image crosses the outline of a face that can hide it or passes
// through the face's plane; each piece is judged once, at its middle. The candidate faces of
// an edge are found through a uniform grid over the picture. All of it on the object's own
// coordinates, before any rounding to pixels.
#include <cstdint>
#include <vector>

#include "model/wire_object.h"

// An edge: an unordered pair of vertex numbers, however many faces hold it. A face whose
// outline only returns to one corner is that point: the edge from the vertex to itself.
struct ObjectEdge {
  std::uint16_t a = 0, b = 0;  // in the order the first face holding it names them
  // False for an edge held by exactly two faces whose planes meet at less than the crease
  // angle, unless it is a silhouette (both faces' images on one side of the edge's).
  bool sharp = true;
  std::uint32_t firstRun = 0, runCount = 0;  // its runs in Visibility::Runs()
};

// The stretch of an edge from a + from (b - a) to a + to (b - a): all seen or all hidden.
// The runs of an edge cover 0 to 1 in order, and two runs in a row differ in `hidden`.
struct EdgeRun {
  double from = 0, to = 1;
  bool hidden = false;
};

class Visibility {
 public:
  // Finds the edges of faces 1 to FaceCount, each once in the order first met, and whether
  // each is sharp at `creaseDegrees`; with `hiddenPieces`, also the runs each splits into,
  // else one seen run per edge. Given the same tables, counts and choices as the last time,
  // it keeps what it found then: a window that draws an object twice over computes it once.
  void Compute(const WireObject& object, double creaseDegrees, bool hiddenPieces);

  const std::vector<ObjectEdge>& Edges() const { return edges_; }
  const std::vector<EdgeRun>& Runs() const { return runs_; }

  // Whether the point of vertex slot n (1 to 1300) is seen: no face that does not have it as
  // a corner hides it. Needs the last Compute with `hiddenPieces`, on the same object.
  bool VertexSeen(const WireObject& object, std::uint16_t n) const;

  // One triangle of an opaque face's image, with its depth plane.
  struct Hider {
    double u[3], v[3];          // the corners' images
    double nu[3], nv[3], d[3];  // side i: nu * u + nv * v + d, the distance inside it
    double eu[3], ev[3], len[3];  // side i from corner i to the next, and its length
    double a, b, c;             // depth at (u, v): a * u + b * v + c
    double umin, umax, vmin, vmax, wmax;
    int face;  // slot index of the face it belongs to
  };

 private:
  struct Picture {
    double u = 0, v = 0, w = 0;
    bool finite = false;
  };

  void FindEdges(const WireObject& object);
  void FindSharpness(const WireObject& object, double creaseDegrees);
  void BuildHiders(const WireObject& object);
  void AddHider(int face, std::uint16_t i, std::uint16_t j, std::uint16_t k);
  void BuildGrid();
  void SplitEdge(const WireObject& object, const ObjectEdge& edge, std::uint32_t stamp);
  // The faces that may hide some of `edge`, from A to B, into candidates_.
  void GatherCandidates(const WireObject& object, const ObjectEdge& edge, const Picture& A,
                        const Picture& B, std::uint32_t stamp);
  void FindSplits(const Picture& A, const Picture& B);
  bool Covers(const Hider& h, double u, double v, double w) const;
  Picture PictureOf(std::uint16_t n) const { return pictures_[n - 1]; }

  std::vector<ObjectEdge> edges_;
  std::vector<EdgeRun> runs_;

  // Per vertex slot, per face, per edge: the workspace, kept between calls.
  std::vector<Picture> pictures_;
  std::vector<int> edgeHead_, edgeNext_;
  std::vector<Hider> hiders_;
  std::vector<std::uint32_t> stamps_;
  std::vector<int> cellStart_, cellItems_;
  std::vector<int> candidates_;
  std::vector<double> splits_;
  int gridW_ = 1, gridH_ = 1;
  double gridU0_ = 0, gridV0_ = 0, cellU_ = 1, cellV_ = 1;
  double epsUV_ = 0, epsW_ = 0;
  const WireObject* hidersOf_ = nullptr;

  // What the last Compute was given.
  bool SameAsLast(const WireObject& object, double creaseDegrees, bool hiddenPieces) const;
  void KeepAsLast(const WireObject& object, double creaseDegrees, bool hiddenPieces);
  std::vector<Vertex> lastVertices_;
  std::vector<Face> lastFaces_;
  std::uint16_t lastFaceCount_ = 0;
  double lastCrease_ = 0;
  bool lastHidden_ = false, lastValid_ = false;
};
