// The import child's confinement by the kernel: after it, a process reads its model's folder
// and nothing else, and writes nowhere.
#include "interchange/child/read_only_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/landlock.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/scratch_dir.h"

namespace {

bool KernelConfines() {
#ifdef SYS_landlock_create_ruleset
  return syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION) >= 1;
#else
  return false;
#endif
}

TEST(ReadOnlyFolder, TheChildReadsItsModelsFolderOnly) {
  if (!KernelConfines()) GTEST_SKIP() << "this kernel offers no Landlock";
  ScratchDir dir;
  mkdir((dir / "model").c_str(), 0700);
  mkdir((dir / "model/sub").c_str(), 0700);
  WriteBytes(dir / "model/a.obj", "v 0 0 0\n");
  WriteBytes(dir / "model/sub/b.mtl", "newmtl b\n");
  WriteBytes(dir / "secret.txt", "secret\n");
  struct Case {
    std::string path;
    int flags;
    bool opens;
  };
  const std::vector<Case> cases = {
      {dir / "model/a.obj", O_RDONLY, true},
      {dir / "model/sub/b.mtl", O_RDONLY, true},
      {dir / "model/sub", O_RDONLY | O_DIRECTORY, true},
      {dir / "secret.txt", O_RDONLY, false},
      {"/etc/passwd", O_RDONLY, false},
      {dir / "model/a.obj", O_WRONLY, false},
      {dir / "model/new.txt", O_WRONLY | O_CREAT, false},
  };
  const pid_t pid = fork();
  if (pid == 0) {
    // The child tells in its status which case went wrong, 1 and up; 100: not confined.
    if (!ReadOnlyModelFolder(dir / "model/a.obj")) _exit(100);
    for (std::size_t i = 0; i < cases.size(); ++i) {
      const int fd = open(cases[i].path.c_str(), cases[i].flags | O_CLOEXEC, 0600);
      if ((fd >= 0) != cases[i].opens) _exit(static_cast<int>(i) + 1);
      if (fd >= 0) close(fd);
    }
    _exit(0);
  }
  ASSERT_GT(pid, 0);
  int status = -1;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  const int failed = WEXITSTATUS(status);
  EXPECT_EQ(failed, 0) << (failed == 100 ? std::string("not confined")
                                         : cases[static_cast<std::size_t>(failed) - 1].path);
  // This process is left as it was.
  EXPECT_EQ(access((dir / "secret.txt").c_str(), R_OK), 0);
}

}  // namespace
