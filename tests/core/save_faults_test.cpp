/*
 * Saves an object while chosen file operations fail, and checks that the user is told why and that
 * the folder ends up as it was. SaveObjectFileWith takes the operations as an argument, so a test
 * can pass FailingOps, which makes a given call of a named step fail, or TargetOps, which alters
 * what is reported about the existing file. New content goes to a temporary file that is renamed
 * over the old one at the end, so a failure at any step before that must leave the old bytes in
 * place and no temporary file behind.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "core_test_util.h"
#include "failing_ops.h"
#include "file/file_ops.h"
#include "file/object_file.h"
#include "model/wire_object.h"

namespace {

class SaveFaultTest : public testing::TestWithParam<FaultCase> {};

TEST_P(SaveFaultTest, ReportsTheReasonAndLeavesTheOldFileAlone) {
  const FaultCase& c = GetParam();
  ScratchDir dir;
  const std::string path = dir / "object.wox";
  const std::string old = "KWDR\r\n0 0\r\n";
  WriteBytes(path, old);
  ScriptedServices services;
  // The nth call of the named step fails with this error: "write", 2 lets the first 20 bytes
  // through and fails on the next 20, and "write", 3 fails on the last 16.
  FailingOps ops(c.step, c.nth, c.error);

  EXPECT_FALSE(SaveObjectFileWith(Square(), path, ops));
  EXPECT_EQ(services.boxes, std::vector<BoxRecord>{SaveBox(path, c.reason)});
  EXPECT_EQ(ReadBytes(path), old);
  // A temporary file left behind would show up here as a second name.
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"object.wox"});
  EXPECT_EQ(ops.closes, static_cast<int>(ops.temps.size()));  // no descriptor left open
}

// The square is 56 bytes: three writes of 20 bytes at most.
INSTANTIATE_TEST_SUITE_P(Steps, SaveFaultTest,
                         testing::Values(FaultCase{"inspect", 1, EACCES, "Permission denied"},
                                         FaultCase{"create", 1, EACCES, "Permission denied"},
                                         FaultCase{"create", 1, EROFS, "Read-only file system"},
                                         FaultCase{"owner", 1, EIO, "Input/output error"},
                                         FaultCase{"mode", 1, EPERM, "Operation not permitted"},
                                         FaultCase{"write", 1, ENOSPC, "No space left on device"},
                                         FaultCase{"write", 2, ENOSPC, "No space left on device"},
                                         FaultCase{"write", 3, EDQUOT, "Disk quota exceeded"},
                                         FaultCase{"sync", 1, EIO, "Input/output error"},
                                         FaultCase{"close", 1, EIO, "Input/output error"},
                                         FaultCase{"rename", 1, EXDEV,
                                                   "Invalid cross-device link"}),
                         [](const auto& info) {
                           // GoogleTest needs unique names made of letters, digits and
                           // underscores. The error number is part of the name because "create" 1
                           // occurs twice, with EACCES and with EROFS.
                           return std::string(info.param.step) + std::to_string(info.param.nth) +
                                  "_" + std::to_string(info.param.error);
                         });

// What the system says of the file that is there.
class TargetOps : public FileOps {
 public:
  // Takes a plain function pointer, so only lambdas without captures can be passed.
  explicit TargetOps(void (*change)(FileTarget&)) : change_(change) {}
  int Inspect(const std::string& path, FileTarget& target) override {
    // The real inspection runs first and fills in the target; the change then overwrites single
    // fields, so the rest stays true to the file on disk.
    const int error = FileOps::Inspect(path, target);
    change_(target);
    return error;
  }

 private:
  void (*change_)(FileTarget&);
};

TEST(SaveFaultTest, AFileThatMayNotBeWrittenOrIsNotRegularIsNotReplaced) {
  ScratchDir dir;
  const std::string path = dir / "object.wox";
  WriteBytes(path, "old");
  ScriptedServices services;
  TargetOps readOnly([](FileTarget& t) { t.writable = false; });
  TargetOps device([](FileTarget& t) { t.regular = false; });
  EXPECT_FALSE(SaveObjectFileWith(Square(), path, readOnly));
  EXPECT_FALSE(SaveObjectFileWith(Square(), path, device));
  // Both saves share one services object, so the boxes appear in the order of the calls.
  EXPECT_EQ(services.boxes, (std::vector<BoxRecord>{SaveBox(path, "Permission denied"),
                                                    SaveBox(path, "Not a regular file")}));
  EXPECT_EQ(ReadBytes(path), "old");
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"object.wox"});
}

TEST(SaveFaultTest, ANameTakenByAnotherFileIsTriedAgain) {
  ScratchDir dir;
  ScriptedServices services;
  // EEXIST on the first create stands for a temporary name already in use. The second create is
  // not made to fail, so the save goes through without a box.
  FailingOps ops("create", 1, EEXIST);
  EXPECT_TRUE(SaveObjectFileWith(Square(), dir / "object.wox", ops));
  EXPECT_EQ(ReadBytes(dir / "object.wox"), ReadBytes(DataFile("square.wox")));
  EXPECT_TRUE(services.boxes.empty());
}

TEST(SaveFaultTest, AWriteOfNothingIsAFailureNotALoop) {
  ScratchDir dir;
  ScriptedServices services;
  // No step is made to fail here; a chunk of 0 makes writes succeed with no bytes taken. Such a
  // write brings no error of its own, yet the save must stop and report an input/output error, as
  // repeating it would never get further.
  FailingOps ops("none", 0, 0);
  ops.chunk = 0;
  EXPECT_FALSE(SaveObjectFileWith(Square(), dir / "object.wox", ops));
  EXPECT_EQ(services.boxes,
            std::vector<BoxRecord>{SaveBox(dir / "object.wox", "Input/output error")});
  // There was no file before the save, so an empty folder shows that neither the target nor a
  // temporary file was left.
  EXPECT_TRUE(dir.Names().empty());
}

}  // namespace
