#include "file/replace_file.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <system_error>

namespace {

WriteFailure Failure(int error) { return WriteFailure{std::generic_category().message(error)}; }

// At most this many bytes of the target's name go into the temporary name, so that a
// target whose name is near the system's limit still gets a temporary name that fits.
constexpr std::size_t kNameBytesKept = 64;

// ".name.<unique>.tmp" beside the target, so the rename stays within one file system.
std::string TempName(const std::string& target, unsigned attempt) {
  const std::size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  if (name.size() > kNameBytesKept) {
    std::size_t cut = kNameBytesKept;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;  // UTF-8
    name.resize(cut);
  }
  const auto ticks =
      static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
  return folder + "." + name + "." + std::to_string(getpid()) + "-" + std::to_string(ticks) + "-" +
         std::to_string(attempt) + ".tmp";
}

}  // namespace

std::optional<WriteFailure> ReplaceFile(const std::string& path, std::string_view content,
                                        FileOps& ops) {
  if (path.empty()) return Failure(ENOENT);
  FileTarget target;
  if (const int error = ops.Inspect(path, target)) return Failure(error);
  if (target.directory || path.back() == '/') return Failure(EISDIR);
  if (target.exists && !target.regular) return WriteFailure{"Not a regular file"};
  // A file that may not be written is not replaced behind its back either.
  if (target.exists && !target.writable) return Failure(EACCES);

  std::string temp;
  int fd = -1;
  for (unsigned attempt = 0;; ++attempt) {
    temp = TempName(target.resolved, attempt);
    const int error = ops.CreateExclusive(temp, fd);
    if (error == 0) break;
    if (error != EEXIST || attempt == 16) return Failure(error);
  }

  auto abandon = [&](int error) {
    if (fd >= 0) ops.Close(fd);
    ops.Unlink(temp);
    return Failure(error);
  };
  if (target.exists)
    if (const int error = ops.SetMode(fd, target.mode)) return abandon(error);
  while (!content.empty()) {
    std::size_t written = 0;
    if (const int error = ops.Write(fd, content.data(), content.size(), written))
      return abandon(error);
    if (written == 0 || written > content.size()) return abandon(EIO);
    content.remove_prefix(written);
  }
  if (const int error = ops.Sync(fd)) return abandon(error);
  const int closeError = ops.Close(fd);
  fd = -1;
  if (closeError) return abandon(closeError);
  if (const int error = ops.Rename(temp, target.resolved)) return abandon(error);
  return std::nullopt;
}
