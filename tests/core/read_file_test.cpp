/*
 * Checks that ReadFileBytes stops at its byte limit, reads a long file whole, and tells a path it
 * refuses from a read that fails. The failure tests then send the same path through LoadObjectFile
 * and compare the boxes collected by ScriptedServices, so a changed status or reason shows both in
 * FileBytes and in the text for the user. The ScriptedServices object is made before the load
 * whose boxes it collects.
 */
#include "file/object_file.h"
#include "file/read_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "core_test_util.h"

namespace {

struct LimitCase {
  std::size_t limit;
  std::string bytes;
  bool complete;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LimitCase.
void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.bytes.size() << " bytes, limit " << c.limit; }

class ReadLimitTest : public testing::TestWithParam<LimitCase> {};

TEST_P(ReadLimitTest, ReadsAtMostTheLimit) {
  ScratchDir dir;
  WriteBytes(dir / "f", "0123456789");
  const FileBytes file = ReadFileBytes(dir / "f", GetParam().limit);
  EXPECT_EQ(file.status, FileBytes::Ok);
  EXPECT_EQ(file.bytes, GetParam().bytes);
  EXPECT_EQ(file.complete, GetParam().complete);
}

// With ten bytes in the file, a limit of 9 cuts one off and complete is false, while 10 is already
// complete: reaching the limit does not by itself mean that bytes are left. A limit of 0 still
// gives Ok. The largest size_t would wrap to 0 in a sum such as limit + 1.
INSTANTIATE_TEST_SUITE_P(Cases, ReadLimitTest,
                         testing::Values(LimitCase{4, "0123", false},
                                         LimitCase{9, "012345678", false},
                                         LimitCase{10, "0123456789", true},
                                         LimitCase{100, "0123456789", true},
                                         LimitCase{0, "", false},
                                         LimitCase{static_cast<std::size_t>(-1), "0123456789",
                                                   true}));

TEST(ReadFileTest, AFileLargerThanOneChunkIsReadWhole) {
  ScratchDir dir;
  const std::string big(200000, 'k');
  WriteBytes(dir / "big", big);
  const FileBytes file = ReadFileBytes(dir / "big", 1 << 20);
  EXPECT_EQ(file.bytes, big);
  EXPECT_TRUE(file.complete);
}

// Reading this process's memory at offset 0 fails once the file is open.
TEST(ReadFileTest, AReadThatFailsAfterOpeningIsReportedWithItsReason) {
  const FileBytes file = ReadFileBytes("/proc/self/mem", 1024);
  EXPECT_EQ(file.status, FileBytes::Failed);
  EXPECT_EQ(file.error, EIO);
  EXPECT_TRUE(file.bytes.empty());

  ScriptedServices services;
  WireObject object;
  object.Create();
  EXPECT_FALSE(LoadObjectFile(object, "/proc/self/mem"));
  EXPECT_EQ(services.boxes, std::vector<BoxRecord>{
                                LoadBox("File KWDR data could not be read: Input/output error")});
}

// What is not a regular file is refused before any read, and never waited on: a FIFO with
// no writer would hold the open for ever, /dev/zero would never end.
TEST(ReadFileTest, AFileThatIsNotRegularIsNotFound) {
  ScratchDir dir;
  ASSERT_EQ(mkfifo((dir / "fifo.wox").c_str(), 0600), 0);
  struct Case {
    std::string path;
    std::string reason;
  };
  const std::vector<Case> cases = {{dir / "fifo.wox", "Not a regular file"},
                                   {"/dev/zero", "Not a regular file"},
                                   {"/dev/null", "Not a regular file"},
                                   {dir.path(), "Is a directory"},
                                   {dir / "absent.wox", "No such file or directory"}};
  for (const Case& c : cases) {
    const FileBytes file = ReadFileBytes(c.path, 1024);
    EXPECT_EQ(file.status, FileBytes::NotFound) << c.path;
    EXPECT_EQ(FailureReason(file), c.reason) << c.path;

    ScriptedServices services;
    WireObject object;
    object.Create();
    EXPECT_FALSE(LoadObjectFile(object, c.path));
    // FailureReason tells these cases apart, but the box is the same for all five and leaves the
    // reason out, unlike the box for a failed read.
    EXPECT_EQ(services.boxes, std::vector<BoxRecord>{LoadBox("File KWDR data not found")})
        << c.path;
  }
}

}  // namespace
