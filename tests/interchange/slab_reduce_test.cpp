// The first reduction in slabs side by side: each part of the work done once on any number of
// threads, the slabs meeting where they were cut, and the same result on one processor as on
// many.
#include "interchange/passes/slab_reduce.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <new>
#include <vector>

#include "interchange/passes/imported_mesh.h"
#include "interchange/passes/mesh_simplify.h"
#include "interchange/passes/side_by_side.h"
#include "interchange/passes/triangle_cleanup.h"
#include "interchange_test_util.h"

namespace {

struct Counts {
  std::vector<std::atomic<int>> done;
  std::size_t failing;  // the part that runs out of memory, or none
};

void Count(void* context, std::size_t part) {
  Counts& counts = *static_cast<Counts*>(context);
  ++counts.done[part];
  if (part == counts.failing) throw std::bad_alloc();
}

struct PartsCase {
  std::size_t parts, threads, failing;
};

class SideBySide : public testing::TestWithParam<PartsCase> {};

TEST_P(SideBySide, DoesEveryPartOnceAndTellsOfOneThatFailed) {
  const PartsCase& c = GetParam();
  Counts counts{std::vector<std::atomic<int>>(c.parts), c.failing};
  EXPECT_EQ(RunSideBySide(c.parts, c.threads, Count, &counts), c.failing >= c.parts);
  for (std::size_t p = 0; p < c.parts; ++p) EXPECT_EQ(counts.done[p].load(), 1) << "part " << p;
}

constexpr std::size_t kNone = 1000;

INSTANTIATE_TEST_SUITE_P(Cases, SideBySide,
                         testing::Values(PartsCase{0, 4, kNone}, PartsCase{1, 1, kNone},
                                         PartsCase{3, 8, kNone}, PartsCase{20, 4, kNone},
                                         PartsCase{7, 1, kNone}, PartsCase{40, 40, kNone},
                                         PartsCase{6, 3, 2}, PartsCase{6, 1, 5}));

// A closed sphere of 9,800 triangles in slabs toward 3,250: each slab near its share, and its
// cuts held so that the slabs still meet: the whole is closed.
TEST(SlabReduce, SlabsMeetWhereTheyWereCut) {
  const ImportedMesh sphere = Sphere(71, 70, 100);
  const SlabReduced slabs = ReduceInSlabs(sphere.positions, sphere.corners, 3250, 4);
  ASSERT_TRUE(slabs.ok);
  EXPECT_LE(slabs.indices.size() / 3, 3250u + 3250u / 4);
  EXPECT_LT(slabs.indices.size(), sphere.corners.size() / 2);
  EXPECT_TRUE(IsClosed(slabs.indices));
  EXPECT_GT(slabs.error, 0);
}

TEST(SlabReduce, TheSameOnOneThreadAsOnMany) {
  const ImportedMesh sphere = Sphere(71, 70, 100);
  const SlabReduced one = ReduceInSlabs(sphere.positions, sphere.corners, 3250, 1);
  for (const std::size_t threads : {2, 4, 16}) {
    const SlabReduced many = ReduceInSlabs(sphere.positions, sphere.corners, 3250, threads);
    EXPECT_EQ(many.indices, one.indices) << threads << " threads";
    EXPECT_EQ(many.error, one.error) << threads << " threads";
  }
}

// Simplified to fit on the one processor it may use, a model the slabs take comes out as it does
// on all of them.
TEST(SlabReduce, SimplifiedOnOneProcessorAsOnAll) {
  const ImportedMesh sphere = Sphere(86, 85, 100);
  ImportedMesh all, one;
  ASSERT_TRUE(SimplifyToFit(sphere, all, {1300, 1300}, true).fits);
  cpu_set_t before, single;
  ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
  CPU_ZERO(&single);
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
    if (CPU_ISSET(cpu, &before)) {
      CPU_SET(cpu, &single);
      break;
    }
  ASSERT_EQ(sched_setaffinity(0, sizeof single, &single), 0);
  EXPECT_EQ(ProcessorsAvailable(), 1u);
  const bool fits = SimplifyToFit(sphere, one, {1300, 1300}, true).fits;
  ASSERT_EQ(sched_setaffinity(0, sizeof before, &before), 0);
  ASSERT_TRUE(fits);
  EXPECT_EQ(one.positions, all.positions);
  EXPECT_EQ(one.corners, all.corners);
  EXPECT_EQ(one.polygonSizes, all.polygonSizes);
}

}  // namespace
