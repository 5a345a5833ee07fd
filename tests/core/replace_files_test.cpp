// An output of several files (a mesh with its materials or its buffer) replaces all of them or
// none, whatever step fails.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "failing_ops.h"
#include "file/replace_file.h"
#include "support/scratch_dir.h"

namespace {

struct Case {
  const char* what;
  bool oldFiles;  // whether the two files are there before
  const char* step;  // the file step that fails, "none" for none
  int nth, error;
  std::string failedName;  // empty: both are written
  std::string reason;
};

TEST(ReplaceFiles, WritesAllOfTheFilesOrNone) {
  const std::string newObj(50, 'o'), newMtl(30, 'm');  // several writes each
  const std::vector<Case> cases = {
      {"all written", true, "none", 1, 0, "", ""},
      {"all new", false, "none", 1, 0, "", ""},
      {"the second file's disk full", true, "write", 4, ENOSPC, "a.obj", "No space left on device"},
      {"the second file not made", true, "create", 2, EACCES, "a.obj", "Permission denied"},
      {"the first file's early start of writing out refused", true, "writeback", 1, EINVAL, "", ""},
      {"the first file's sync", true, "sync", 1, EIO, "a.mtl", "Input/output error"},
      {"the second file's sync", true, "sync", 2, EIO, "a.obj", "Input/output error"},
      {"the second file's sync, new files", false, "sync", 2, EIO, "a.obj", "Input/output error"},
      {"the second rename", true, "rename", 2, EIO, "a.obj", "Input/output error"},
      {"the second rename of new files", false, "rename", 2, EIO, "a.obj", "Input/output error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    if (c.oldFiles) {
      WriteBytes(dir / "a.mtl", "old mtl");
      WriteBytes(dir / "a.obj", "old obj");
    }
    FailingOps ops;
    ops.faults = {{c.step, c.nth, c.error}};
    const std::vector<FileContent> files = {{dir / "a.mtl", newMtl}, {dir / "a.obj", newObj}};
    const auto failure = ReplaceFiles(files, ops);
    if (c.failedName.empty()) {
      ASSERT_FALSE(failure) << failure->failure.reason;
      EXPECT_EQ(ReadBytes(dir / "a.mtl"), newMtl);
      EXPECT_EQ(ReadBytes(dir / "a.obj"), newObj);
    } else {
      ASSERT_TRUE(failure);
      EXPECT_EQ(failure->path, dir / c.failedName);
      EXPECT_EQ(failure->failure.reason, c.reason);
      if (c.oldFiles) {
        EXPECT_EQ(ReadBytes(dir / "a.mtl"), "old mtl");
        EXPECT_EQ(ReadBytes(dir / "a.obj"), "old obj");
      }
    }
    // Nothing else is left beside them: no temporary file, no second name of an old one.
    const std::vector<std::string> expected =
        c.oldFiles || c.failedName.empty() ? std::vector<std::string>{"a.mtl", "a.obj"}
                                           : std::vector<std::string>{};
    EXPECT_EQ(dir.Names(), expected);
  }
}

}  // namespace
