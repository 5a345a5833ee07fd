// The search for the most triangles to keep: whatever the counts a model makes, it ends near
// the most faces that fit, found by trying every target.
#include "interchange/passes/target_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>

namespace {

struct Counts {
  std::size_t faces, vertices;
};

struct SearchCase {
  const char* name;
  std::size_t triangles;           // of the model
  Counts (*make)(std::size_t t);   // what a simplification to t triangles makes
};

bool Fits(const Counts& c, const FitLimits& limits) {
  return c.faces > 0 && c.faces <= limits.faces && c.vertices <= limits.vertices;
}

constexpr FitLimits kLimits{1300, 1300};

class MostThatFit : public testing::TestWithParam<SearchCase> {};

TEST_P(MostThatFit, EndsNearTheMostFacesThatFit) {
  const SearchCase& c = GetParam();
  std::size_t most = 0;
  for (std::size_t t = 1; t <= c.triangles; ++t)
    if (const Counts n = c.make(t); Fits(n, kLimits)) most = std::max(most, n.faces);
  TargetSearch search(c.triangles, 2 * kLimits.faces, kLimits);
  std::size_t best = 0;
  bool over = false;
  for (int step = 0; step < 100 && !over; ++step) {
    const std::size_t target = search.Target();
    ASSERT_GE(target, 1u);
    ASSERT_LE(target, c.triangles);
    const Counts n = c.make(target);
    const bool fits = Fits(n, kLimits);
    if (fits) best = std::max(best, n.faces);
    over = !search.Next(fits, n.faces, n.vertices);
  }
  EXPECT_TRUE(over) << "the search did not end";
  if (most == 0) {
    EXPECT_EQ(best, 0u);
  } else {
    EXPECT_GT(best, 0u);
    EXPECT_GE(best + TargetSearch::Slack(kLimits.faces), most) << "best " << best << " of " << most;
  }
}

// A curved surface: fewer triangles pair into quads the coarser it gets.
Counts Curved(std::size_t t) { return {t - t * t / 20000, t / 2 + 2}; }
// Flat faces cut in two: every pair joins.
Counts Flat(std::size_t t) { return {(t + 1) / 2, t / 2 + 4}; }
// Loose triangles, each with its own corners: the vertices are the limit.
Counts Loose(std::size_t t) { return {t, 3 * t}; }
// A shape whose pairs give out below a size: the count bends.
Counts Bent(std::size_t t) { return {t < 1700 ? t - t / 20 : t - 85 - (t - 1700) / 2, t / 2}; }
// A simplifier that stops well short of small targets: nothing below 2,000 faces.
Counts Stuck(std::size_t t) { return {std::max<std::size_t>(t, 2000), t / 2}; }
// A simplifier that keeps one result over a range of targets, then jumps past the limit.
Counts Stepped(std::size_t t) { return {t < 1477 ? std::min<std::size_t>(t, 1278) : t + 300, t * 7 / 10}; }
// Parts that a simplification leaves out give their room back: far fewer faces than asked.
Counts Shortfall(std::size_t t) { return {t / 4 + 1, t / 8 + 3}; }

INSTANTIATE_TEST_SUITE_P(
    Curves, MostThatFit,
    testing::Values(SearchCase{"Curved", 9800, Curved}, SearchCase{"Flat", 40000, Flat},
                    SearchCase{"Loose", 3000, Loose}, SearchCase{"Bent", 9000, Bent},
                    SearchCase{"Stuck", 9000, Stuck}, SearchCase{"Shortfall", 20000, Shortfall},
                    SearchCase{"Stepped", 3349, Stepped},
                    SearchCase{"SmallModel", 900, Curved}),
    [](const testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

}  // namespace
