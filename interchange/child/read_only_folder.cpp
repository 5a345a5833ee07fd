/*
 * Confines the calling process with a Landlock ruleset. Confine asks the kernel for its version,
 * declares each right that version can handle as denied, gives back reading for the model's folder
 * and, if it lies elsewhere, the input, and only then enforces the set. A failure before that last
 * step returns false with no ruleset in force.
 */
#include "interchange/child/read_only_folder.h"

#include <fcntl.h>
#include <linux/landlock.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>

#include "interchange/child/model_folder.h"

namespace {

#if defined(SYS_landlock_create_ruleset) && defined(SYS_landlock_add_rule) && \
    defined(SYS_landlock_restrict_self)

// Every right over files that the kernel's version of the interface knows, so that all of
// them are taken away but those given back.
std::uint64_t FileRights(long version) {
  // MAKE_SYM is the highest right of version 1, so this sets its bit and all below it. Later
  // rights are added by version, since a kernel refuses a ruleset with rights it does not know.
  std::uint64_t rights = (LANDLOCK_ACCESS_FS_MAKE_SYM << 1) - 1;  // version 1
#ifdef LANDLOCK_ACCESS_FS_REFER
  if (version >= 2) rights |= LANDLOCK_ACCESS_FS_REFER;
#endif
#ifdef LANDLOCK_ACCESS_FS_TRUNCATE
  if (version >= 3) rights |= LANDLOCK_ACCESS_FS_TRUNCATE;
#endif
#ifdef LANDLOCK_ACCESS_FS_IOCTL_DEV
  if (version >= 5) rights |= LANDLOCK_ACCESS_FS_IOCTL_DEV;
#endif
  return rights;
}

bool Allow(int ruleset, const std::string& path, std::uint64_t rights) {
  // O_PATH is enough, as the descriptor only names the place the rule covers.
  const int fd = open(path.c_str(), O_PATH | O_CLOEXEC);
  if (fd < 0) return false;
  landlock_path_beneath_attr rule{};
  rule.allowed_access = rights;
  rule.parent_fd = fd;
  const bool ok = syscall(SYS_landlock_add_rule, ruleset, LANDLOCK_RULE_PATH_BENEATH, &rule, 0) == 0;
  // The rule keeps its own hold on the place.
  close(fd);
  return ok;
}

bool Confine(const std::string& input) {
  // With this flag the call returns the interface version, not a descriptor, and a negative value
  // where Landlock is missing or disabled.
  const long version =
      syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
  if (version < 1) return false;
  const ModelFolder folder = FolderOfModel(input);
  if (folder.resolved.empty()) return false;
  landlock_ruleset_attr attributes{};
  attributes.handled_access_fs = FileRights(version);
#ifdef LANDLOCK_ACCESS_NET_CONNECT_TCP
  // No rule gives these back, so every TCP bind and connect is refused.
  if (version >= 4)
    attributes.handled_access_net = LANDLOCK_ACCESS_NET_BIND_TCP | LANDLOCK_ACCESS_NET_CONNECT_TCP;
#endif
  const int ruleset = static_cast<int>(
      syscall(SYS_landlock_create_ruleset, &attributes, sizeof attributes, 0));
  if (ruleset < 0) return false;
  bool ok = Allow(ruleset, folder.resolved, LANDLOCK_ACCESS_FS_READ_FILE | LANDLOCK_ACCESS_FS_READ_DIR);
  // An input that is a link to elsewhere is read where it lies.
  if (ok && !folder.input.empty() && !InFolder(folder.input, folder.resolved))
    ok = Allow(ruleset, folder.input, LANDLOCK_ACCESS_FS_READ_FILE);
  // The kernel requires no-new-privileges before an unprivileged process may restrict itself, so
  // the order matters.
  ok = ok && prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
       syscall(SYS_landlock_restrict_self, ruleset, 0) == 0;
  close(ruleset);
  return ok;
}

#else

bool Confine(const std::string&) { return false; }

#endif

}  // namespace

bool ReadOnlyModelFolder(const std::string& input) { return Confine(input); }
