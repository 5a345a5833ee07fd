/*
 * Checks that WriteFileWhole either puts the complete bytes under the given name or returns a
 * reason and leaves the directory as it was. Each test works in its own temporary directory and
 * lists or reads it afterwards.
 */
#include "tools/export/output_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "export_test_util.h"

namespace {

TEST(WriteFileWhole, WritesNewAndReplacesOldFilesLeavingNothingElse) {
  TempDir dir;
  const std::string path = dir / "out.svg";
  EXPECT_EQ(WriteFileWhole(path, "first"), std::nullopt);
  EXPECT_EQ(ReadWhole(path), "first");
  // The explicit length keeps the zero byte and what follows it; a plain literal would end at
  // "second".
  EXPECT_EQ(WriteFileWhole(path, std::string("second\0line", 11)), std::nullopt);
  EXPECT_EQ(ReadWhole(path), std::string("second\0line", 11));
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"out.svg"});
}

TEST(WriteFileWhole, GivesTheNewFileTheUsualPermissions) {
  TempDir dir;
  // The mask belongs to the whole process, so it is restored before any assertion can leave the
  // test. With 022, a mode of 0666 becomes 0644.
  const mode_t old = umask(022);
  const auto error = WriteFileWhole(dir / "out.png", "x");
  umask(old);
  ASSERT_EQ(error, std::nullopt);
  struct stat info {};
  ASSERT_EQ(stat((dir / "out.png").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST(WriteFileWhole, AFailureSaysWhyAndLeavesNoFileBehind) {
  TempDir dir;
  std::filesystem::create_directory(dir / "taken.svg");
  struct Case {
    std::string path;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {dir / "missing/out.svg", "No such file or directory"},
      {dir / "taken.svg", "Is a directory"},
      {"", "no file name"},
  };
  for (const Case& c : cases) {
    const auto error = WriteFileWhole(c.path, "bytes");
    ASSERT_TRUE(error.has_value()) << c.path;
    EXPECT_EQ(*error, c.reason) << c.path;
  }
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"taken.svg"});
  EXPECT_TRUE(std::filesystem::is_empty(dir / "taken.svg"));
}

TEST(WriteFileWhole, TakesTheLongestNameTheSystemAllows) {
  TempDir dir;
  // A helper file named by lengthening this name would exceed the limit and fail.
  const std::string path = dir / (std::string(251, 'n') + ".svg");  // 255 characters
  EXPECT_EQ(WriteFileWhole(path, "long"), std::nullopt);
  EXPECT_EQ(ReadWhole(path), "long");
}

}  // namespace
