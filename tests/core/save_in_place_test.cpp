// Saves that a rename would change: a file with other hard links, a folder that takes no new
// names, a link whose target is missing. They write in place after keeping a backup.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "core_test_util.h"
#include "file_size_limit.h"
#include "failing_ops.h"
#include "file/object_file.h"
#include "model/wire_object.h"

namespace {

struct stat StatOf(const std::string& path) {
  struct stat st {};
  stat(path.c_str(), &st);
  return st;
}

const std::string kOld = "KWDR\r\n0 0\r\n";  // 11 bytes: the backup takes one write

std::string SquareBytes() { return ReadBytes(DataFile("square.wox")); }

// A file with a second hard link beside it.
class InPlaceTest : public testing::Test {
 protected:
  void SetUp() override {
    WriteBytes(path, kOld);
    ASSERT_EQ(link(path.c_str(), other.c_str()), 0);
    inode = StatOf(path).st_ino;
  }
  // Both names still hold the old bytes, as one file, and nothing else is left but `extra`.
  void ExpectOldFileKept(std::vector<std::string> extra = {}) {
    EXPECT_EQ(ReadBytes(path), kOld);
    EXPECT_EQ(ReadBytes(other), kOld);
    EXPECT_EQ(StatOf(path).st_ino, inode);
    EXPECT_EQ(StatOf(other).st_ino, inode);
    extra.push_back("object.wox");
    extra.push_back("other.wox");
    std::sort(extra.begin(), extra.end());
    EXPECT_EQ(dir.Names(), extra);
  }

  ScratchDir dir;
  ScriptedServices services;
  const std::string path = dir / "object.wox";
  const std::string other = dir / "other.wox";
  ino_t inode = 0;
};

TEST_F(InPlaceTest, BothNamesGetTheNewContent) {
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  EXPECT_TRUE(SaveObjectFile(Square(), path));
  EXPECT_TRUE(services.boxes.empty());
  EXPECT_EQ(ReadBytes(path), SquareBytes());
  EXPECT_EQ(ReadBytes(other), SquareBytes());
  EXPECT_EQ(StatOf(other).st_ino, inode);
  EXPECT_EQ(StatOf(path).st_mode & 07777, 0640u);
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"object.wox", "other.wox"}));
}

// The system refuses bytes beyond a file size limit part-way through the write, as a full
// disk does; the old content, far below the limit, goes back in.
TEST_F(InPlaceTest, AWriteThatTheSystemRefusesPutsTheOldContentBack) {
  const WireObject big = BeyondSmallFileLimit();
  ASSERT_GT(FormatObjectFile(big).size(), kSmallFileLimit);
  const bool written = SaveUnderSmallFileLimit(big, path);

  EXPECT_FALSE(written);
  EXPECT_EQ(services.boxes, std::vector<BoxRecord>{SaveBox(path, "File too large")});
  ExpectOldFileKept();
}

std::string StepName(const testing::TestParamInfo<FaultCase>& info) {
  return std::string(info.param.step) + std::to_string(info.param.nth);
}

class InPlaceStepTest : public InPlaceTest, public testing::WithParamInterface<FaultCase> {};

TEST_P(InPlaceStepTest, ReportsTheReasonAndPutsTheOldContentBack) {
  const FaultCase& c = GetParam();
  FailingOps ops(c.step, c.nth, c.error);
  EXPECT_FALSE(SaveObjectFileWith(Square(), path, ops));
  EXPECT_EQ(services.boxes, std::vector<BoxRecord>{SaveBox(path, c.reason)});
  ExpectOldFileKept();
  EXPECT_EQ(ops.closes, ops.opened);  // no descriptor left open
}

// The backup: read, create, mode, write, sync, close; then the file: open, truncate, three
// writes of 20 bytes at most, sync, close.
INSTANTIATE_TEST_SUITE_P(
    Steps, InPlaceStepTest,
    testing::Values(FaultCase{"read", 1, EACCES, "Permission denied"},
                    FaultCase{"create", 1, ENOSPC, "No space left on device"},
                    FaultCase{"mode", 1, EPERM, "Operation not permitted"},
                    FaultCase{"write", 1, ENOSPC, "No space left on device"},
                    FaultCase{"sync", 1, EIO, "Input/output error"},
                    FaultCase{"close", 1, EIO, "Input/output error"},
                    FaultCase{"open", 1, ETXTBSY, "Text file busy"},
                    FaultCase{"truncate", 1, EIO, "Input/output error"},
                    FaultCase{"write", 2, ENOSPC, "No space left on device"},
                    FaultCase{"write", 3, ENOSPC, "No space left on device"},
                    FaultCase{"write", 4, EDQUOT, "Disk quota exceeded"},
                    FaultCase{"sync", 2, EIO, "Input/output error"},
                    FaultCase{"close", 2, EIO, "Input/output error"}),
    StepName);

class RestoreStepTest : public InPlaceTest, public testing::WithParamInterface<FaultCase> {};

// The first write of the file fails, and so does a step of putting the old content back: the
// box names the backup, which holds the old content for this user alone.
TEST_P(RestoreStepTest, NamesTheBackupThatKeepsTheOldContent) {
  const FaultCase& c = GetParam();
  FailingOps ops;
  ops.faults = {{"write", 2, ENOSPC}, {c.step, c.nth, c.error}};
  EXPECT_FALSE(SaveObjectFileWith(Square(), path, ops));

  std::vector<std::string> names = dir.Names();
  ASSERT_EQ(names.size(), 3u);
  const std::string backup = dir / names[0];  // ".object.wox.<unique>.bak" sorts first
  EXPECT_EQ(names[0].rfind(".object.wox.", 0), 0u) << names[0];
  EXPECT_EQ(ReadBytes(backup), kOld);
  EXPECT_EQ(StatOf(backup).st_mode & 07777, 0600u);
  EXPECT_EQ(services.boxes,
            std::vector<BoxRecord>{SaveBox(path, "No space left on device; the old content is "
                                                 "kept in \"" + backup + "\"")});
  EXPECT_EQ(ops.closes, ops.opened);
}

// Putting back: open, truncate, write, sync, close (the file's close was the second).
INSTANTIATE_TEST_SUITE_P(Steps, RestoreStepTest,
                         testing::Values(FaultCase{"open", 2, EIO, ""},
                                         FaultCase{"truncate", 2, EIO, ""},
                                         FaultCase{"write", 3, EIO, ""},
                                         FaultCase{"sync", 2, EIO, ""},
                                         FaultCase{"close", 3, EIO, ""}),
                         StepName);

// A folder that takes no new names: the backup goes to the cache folder.
class CacheBackupTest : public InPlaceTest {
 protected:
  void SetUp() override {
    InPlaceTest::SetUp();
    ops.change = [](FileTarget& t) { t.folderWritable = false; };
    ops.cache = dir / "cache/voxtrel";
  }
  FailingOps ops;
};

TEST_F(CacheBackupTest, TheBackupIsMadeThereAndRemoved) {
  EXPECT_TRUE(SaveObjectFileWith(Square(), path, ops));
  EXPECT_TRUE(services.boxes.empty());
  EXPECT_EQ(ReadBytes(other), SquareBytes());
  EXPECT_EQ(StatOf(ops.cache).st_mode & 07777, 0700u);
  EXPECT_TRUE(NamesIn(ops.cache).empty());
  EXPECT_EQ(ops.temps.size(), 1u);
  EXPECT_EQ(ops.temps[0].rfind(ops.cache + "/.object.wox.", 0), 0u) << ops.temps[0];
}

TEST_F(CacheBackupTest, ACacheFolderThatCannotBeMadeStopsTheSave) {
  ops.faults = {{"folder", 1, EACCES}};
  EXPECT_FALSE(SaveObjectFileWith(Square(), path, ops));
  // The reason is about the folder, which is named, not about the file.
  EXPECT_EQ(services.boxes,
            std::vector<BoxRecord>{SaveBox(path, "the backup folder \"" + dir / "cache" +
                                                     "\" cannot be made: Permission denied")});
  ExpectOldFileKept();
}

TEST_F(CacheBackupTest, ABackupThatCannotBePutBackIsNamedInTheCache) {
  ops.faults = {{"write", 2, ENOSPC}, {"open", 2, EIO}};
  EXPECT_FALSE(SaveObjectFileWith(Square(), path, ops));
  const std::vector<std::string> kept = NamesIn(ops.cache);
  ASSERT_EQ(kept.size(), 1u);
  const std::string backup = ops.cache + "/" + kept[0];
  EXPECT_EQ(ReadBytes(backup), kOld);
  EXPECT_EQ(services.boxes,
            std::vector<BoxRecord>{SaveBox(path, "No space left on device; the old content is "
                                                 "kept in \"" + backup + "\"")});
}

// Links whose target is missing: the target is made, as a write through the link makes it.
class DanglingLinkTest : public testing::Test {
 protected:
  ScratchDir dir;
  ScriptedServices services;
  const std::string path = dir / "object.wox";
};

TEST_F(DanglingLinkTest, TheTargetIsCreatedAndTheLinkKept) {
  ASSERT_EQ(symlink("middle.wox", path.c_str()), 0);
  ASSERT_EQ(symlink("real.wox", (dir / "middle.wox").c_str()), 0);
  EXPECT_TRUE(SaveObjectFile(Square(), path));
  EXPECT_TRUE(services.boxes.empty());
  EXPECT_EQ(ReadBytes(dir / "real.wox"), SquareBytes());
  struct stat st {};
  ASSERT_EQ(lstat(path.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"middle.wox", "object.wox", "real.wox"}));
}

TEST_F(DanglingLinkTest, ATargetInAMissingFolderIsReported) {
  ASSERT_EQ(symlink("nowhere/real.wox", path.c_str()), 0);
  EXPECT_FALSE(SaveObjectFile(Square(), path));
  EXPECT_EQ(services.boxes, std::vector<BoxRecord>{SaveBox(path, "No such file or directory")});
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"object.wox"});
}

TEST_F(DanglingLinkTest, AFailedWriteLeavesNoTarget) {
  ASSERT_EQ(symlink("real.wox", path.c_str()), 0);
  FailingOps ops("write", 2, ENOSPC);
  EXPECT_FALSE(SaveObjectFileWith(Square(), path, ops));
  EXPECT_EQ(services.boxes, std::vector<BoxRecord>{SaveBox(path, "No space left on device")});
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"object.wox"});
  EXPECT_EQ(ops.closes, ops.opened);
}

TEST(SpecialFileTest, AFifoIsNotWrittenOrWaitedOn) {
  ScratchDir dir;
  ScriptedServices services;
  const std::string fifo = dir / "object.wox";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(SaveObjectFile(Square(), fifo));
  EXPECT_EQ(services.boxes, std::vector<BoxRecord>{SaveBox(fifo, "Not a regular file")});
  EXPECT_TRUE(S_ISFIFO(StatOf(fifo).st_mode));
}

// The old file's owner and group stay when a process that may set them replaces it.
TEST(OwnerTest, TheOwnerAndGroupOfTheOldFileAreKept) {
  if (geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  ScratchDir dir;
  ScriptedServices services;
  const std::string path = dir / "object.wox";
  WriteBytes(path, kOld);
  ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
  EXPECT_TRUE(SaveObjectFile(Square(), path));
  EXPECT_EQ(StatOf(path).st_uid, 65534u);
  EXPECT_EQ(StatOf(path).st_gid, 65534u);
  EXPECT_EQ(ReadBytes(path), SquareBytes());
}

// Runs `body` in a child process as a user who may not write the scratch folder: nobody
// when the tests run as root, else this user. Returns what the child found wrong, "" when
// nothing.
std::string RunUnprivileged(const std::function<std::string()>& body) {
  const passwd* nobody = geteuid() == 0 ? getpwnam("nobody") : nullptr;
  const uid_t uid = nobody ? nobody->pw_uid : geteuid();
  const gid_t gid = nobody ? nobody->pw_gid : getegid();
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return "no pipe";
  const pid_t child = fork();
  if (child < 0) return "no fork";
  if (child == 0) {
    close(pipeFds[0]);
    std::string found;
    if (nobody && (setgroups(0, nullptr) != 0 || setresgid(gid, gid, gid) != 0 ||
                   setresuid(uid, uid, uid) != 0))
      found = "could not become nobody";
    else
      found = body();
    const ssize_t n = write(pipeFds[1], found.data(), found.size());
    _exit(n == static_cast<ssize_t>(found.size()) ? 0 : 1);
  }
  close(pipeFds[1]);
  std::string found;
  char chunk[256];
  for (ssize_t n; (n = read(pipeFds[0], chunk, sizeof chunk)) > 0;)
    found.append(chunk, static_cast<std::size_t>(n));
  close(pipeFds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) found += " (child failed)";
  return found;
}

// A file that anyone may write, in a folder that the user may not add names to.
TEST(ReadOnlyFolderTest, AWritableFileIsWrittenInPlaceWithTheBackupInTheCache) {
  if (geteuid() == 0 && !getpwnam("nobody"))
    GTEST_SKIP() << "running as root and there is no user nobody to save as";
  ScratchDir dir;
  const std::string path = dir / "object.wox";
  const std::string cache = dir / "cache";
  const std::string locked = dir / "locked";
  WriteBytes(path, kOld);
  ASSERT_EQ(chmod(path.c_str(), 0666), 0);
  ASSERT_EQ(mkdir(cache.c_str(), 0777), 0);
  ASSERT_EQ(chmod(cache.c_str(), 0777), 0);
  ASSERT_EQ(mkdir(locked.c_str(), 0555), 0);
  ASSERT_EQ(chmod(dir.path().c_str(), 0555), 0);
  const ino_t inode = StatOf(path).st_ino;

  const std::string found = RunUnprivileged([&] {
    std::string wrong;
    ScriptedServices services;
    // First with a cache folder that cannot be made: refused, the file untouched.
    setenv("XDG_CACHE_HOME", locked.c_str(), 1);
    if (SaveObjectFile(Square(), path)) wrong += "saved without a backup; ";
    if (ReadBytes(path) != kOld) wrong += "old content changed; ";
    const std::vector<BoxRecord> refused{SaveBox(
        path, "the backup folder \"" + locked + "/voxtrel\" cannot be made: Permission denied")};
    if (!(services.boxes == refused)) wrong += "no box naming the backup folder; ";
    services.boxes.clear();
    setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    if (!SaveObjectFile(Square(), path)) wrong += "not saved; ";
    if (!services.boxes.empty()) wrong += "a box: " + services.boxes[0].text + "; ";
    return wrong;
  });
  chmod(dir.path().c_str(), 0755);

  EXPECT_EQ(found, "");
  EXPECT_EQ(ReadBytes(path), SquareBytes());
  EXPECT_EQ(StatOf(path).st_ino, inode);
  EXPECT_EQ(StatOf(path).st_mode & 07777, 0666u);
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"cache", "locked", "object.wox"}));
  EXPECT_TRUE(NamesIn(cache + "/voxtrel").empty());
}

// A shared folder with the sticky bit lets nobody rename over root's file; the file itself
// may be written.
TEST(ReadOnlyFolderTest, AnotherUsersFileInASharedFolderIsWrittenInPlace) {
  if (geteuid() != 0 || !getpwnam("nobody"))
    GTEST_SKIP() << "needs root and the user nobody to save another user's file";
  ScratchDir dir;
  const std::string path = dir / "object.wox";
  const std::string cache = dir / "cache";
  WriteBytes(path, kOld);
  ASSERT_EQ(chmod(path.c_str(), 0666), 0);
  ASSERT_EQ(mkdir(cache.c_str(), 0777), 0);
  ASSERT_EQ(chmod(cache.c_str(), 0777), 0);
  ASSERT_EQ(chmod(dir.path().c_str(), 01777), 0);
  const ino_t inode = StatOf(path).st_ino;

  const std::string found = RunUnprivileged([&] {
    ScriptedServices services;
    setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    if (!SaveObjectFile(Square(), path))
      return "not saved: " + (services.boxes.empty() ? "" : services.boxes[0].text);
    return std::string();
  });

  EXPECT_EQ(found, "");
  EXPECT_EQ(ReadBytes(path), SquareBytes());
  EXPECT_EQ(StatOf(path).st_ino, inode);
  EXPECT_EQ(StatOf(path).st_uid, 0u);
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"cache", "object.wox"}));
  EXPECT_TRUE(NamesIn(cache + "/voxtrel").empty());
}

}  // namespace
