/*
 * Resolves the /proc/self/exe link and keeps the path up to its last slash.
 */
#include "platform/program_folder.h"

#include <unistd.h>

#include <climits>
#include <vector>

std::string ProgramFolder() {
  std::vector<char> buffer(PATH_MAX);
  const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
  // readlink cuts a long path silently, so a full buffer counts as failure.
  if (n <= 0 || static_cast<std::size_t>(n) >= buffer.size()) return "";
  const std::string path(buffer.data(), n);
  return path.substr(0, path.rfind('/') + 1);
}
