#pragma once
// The search for the most triangles a simplification may keep so that what it makes still fits:
// each try's counts tell where the next one goes.
#include <cstddef>
#include <optional>

#include "interchange/passes/mesh_simplify.h"

class TargetSearch {
 public:
  // Over 1 to `triangles`, starting at `first` (or all the triangles when fewer).
  TargetSearch(std::size_t triangles, std::size_t first, const FitLimits& limits);
  std::size_t Target() const { return target_; }
  // Takes what the target made (`fits`, and its object's faces and vertices) and moves to the
  // next target; false when the search is over: the best that fitted is near a limit, or no
  // target worth trying is left between the largest that fitted and the smallest that did not.
  bool Next(bool fits, std::size_t faces, std::size_t vertices);

  // Near enough to a limit: this close to it or closer, about a quarter of a percent.
  static std::size_t Slack(std::size_t limit) { return limit / 500 + 1; }

 private:
  struct Try {
    std::size_t target, faces, vertices;
  };
  std::size_t Predict(const Try& a, const Try& b) const;
  std::size_t FromOne(const Try& t) const;

  std::size_t triangles_, target_;
  FitLimits limits_;
  std::optional<Try> fitted_, tooLarge_, last_;  // the largest that fitted, the smallest that did not
  std::size_t bestFaces_ = 0, bestVertices_ = 0;
  int steps_ = 0, sameSide_ = 0;
  bool lastFitted_ = false;
};
