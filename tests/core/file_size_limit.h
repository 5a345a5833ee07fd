#pragma once
// A save that the system refuses part-way, as a full disk does: bytes beyond a file size
// limit are refused with EFBIG while the limit holds.
#include <sys/resource.h>

#include <csignal>
#include <string>

#include "file/object_file.h"
#include "model/wire_object.h"

// The limit that the saves below run under, and an object whose file goes beyond it.
constexpr rlim_t kSmallFileLimit = 16384;

inline WireObject BeyondSmallFileLimit() {
  WireObject object;
  object.Create();
  for (int i = 0; i < MaxVertices; ++i) object.AddVertex(1e15 + i, -1e15, 1e15);
  return object;
}

// Saves `object` to `path` with the file size limit lowered to kSmallFileLimit; the limit
// and the signal's handling are restored afterwards.
inline bool SaveUnderSmallFileLimit(const WireObject& object, const std::string& path) {
  struct rlimit saved {};
  if (getrlimit(RLIMIT_FSIZE, &saved) != 0) return SaveObjectFile(object, path);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  small.rlim_cur = kSmallFileLimit;
  setrlimit(RLIMIT_FSIZE, &small);
  const bool written = SaveObjectFile(object, path);
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  return written;
}
