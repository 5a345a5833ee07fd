// The limits of an import grow with what it reads, from a floor that refuses a file of a few
// bytes within two seconds.
#include "interchange/child/import_limits.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/scratch_dir.h"

namespace {

constexpr std::uint64_t kMiB = 1 << 20;

// A file of `bytes` that takes no room on the disk.
void Sized(const std::string& path, std::uint64_t bytes, const std::string& head = "") {
  WriteBytes(path, head);
  ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(std::max<std::uint64_t>(bytes, head.size()))), 0);
}

TEST(ImportLimits, GrowWithTheFileAndTheFilesItNamesBesideIt) {
  ScratchDir dir;
  mkdir((dir / "model").c_str(), 0700);
  Sized(dir / "model/tiny.ply", 16, "ply\nformat asc");
  Sized(dir / "model/three.stl", 3 * kMiB + 100);
  Sized(dir / "model/big.mtl", 5 * kMiB);
  Sized(dir / "model/big.bin", 5 * kMiB);
  Sized(dir / "big.mtl", 5 * kMiB);
  WriteBytes(dir / "model/names.obj", "# a cube\nmtllib big.mtl missing.mtl\nv 0 0 0\n");
  WriteBytes(dir / "model/twice.obj", "mtllib big.mtl\nmtllib ./big.mtl\n");
  WriteBytes(dir / "model/outside.obj", "mtllib ../big.mtl\nmtllib " + dir / "big.mtl\n");
  const std::string gltf =
      R"({"buffers":[{"uri" : "big.bin"},{"uri":"data:application/octet-stream;base64,AA=="}]})";
  WriteBytes(dir / "model/buffers.gltf", gltf);
  Sized(dir / "model/huge.stl", 200 * kMiB);
  struct Case {
    std::string file;
    std::uint64_t bytes;  // read by the import
    ImportLimits limits;
  };
  const std::vector<Case> cases = {
      // A few bytes that once kept the reader a minute: a second of processor time, two in all.
      {"tiny.ply", 16, {256, 1, 2}},
      {"three.stl", 3 * kMiB + 100, {256 + 3 * 32, 4, 8}},
      // The materials beside it count, a missing one does not.
      {"names.obj", 5 * kMiB + 44, {256 + 5 * 32, 6, 12}},
      {"twice.obj", 5 * kMiB + 32, {256 + 5 * 32, 6, 12}},
      // A file outside the folder is never read, so it does not count.
      {"outside.obj", 18 + 8 + (dir / "big.mtl").size(), {256, 1, 2}},
      {"buffers.gltf", 5 * kMiB + gltf.size(), {256 + 5 * 32, 6, 12}},
      // The processor time and the time in all stop at a minute and two.
      {"huge.stl", 200 * kMiB, {256 + 200 * 32, 60, 120}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::uint64_t bytes = BytesToRead(dir / ("model/" + c.file));
    EXPECT_EQ(bytes, c.bytes);
    const ImportLimits limits = LimitsForBytes(bytes, 1 << 20);
    EXPECT_EQ(limits.memoryMiB, c.limits.memoryMiB);
    EXPECT_EQ(limits.cpuSeconds, c.limits.cpuSeconds);
    EXPECT_EQ(limits.wallSeconds, c.limits.wallSeconds);
  }
  // The address space never goes above the machine's share.
  EXPECT_EQ(LimitsForBytes(200 * kMiB, 1000).memoryMiB, 1000u);
}

}  // namespace
