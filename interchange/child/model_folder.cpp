/*
 * Turns paths into forms that can be compared as plain text. FolderOfModel asks the system to
 * follow links, so the folder and the input must exist to be resolved, while LexicalPath works on
 * the text alone. InFolder then needs only a prefix comparison.
 */
#include "interchange/child/model_folder.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <vector>

namespace {

std::string Resolved(const std::string& path) {
  char buffer[PATH_MAX];
  return realpath(path.c_str(), buffer) ? std::string(buffer) : std::string();
}

std::string WorkingFolder() {
  char buffer[PATH_MAX];
  return getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string("/");
}

}  // namespace

std::string LexicalPath(const std::string& path) {
  const std::string whole = !path.empty() && path[0] == '/' ? path : WorkingFolder() + "/" + path;
  std::vector<std::string> parts;
  // The bound is `<=` because `at` ends at size + 1, after the last part. "/a/./b//../c" keeps a
  // and b, drops b at "..", then adds c, giving "/a/c"; a ".." at the root is ignored.
  for (std::size_t at = 0; at <= whole.size();) {
    std::size_t end = whole.find('/', at);
    if (end == std::string::npos) end = whole.size();
    const std::string part = whole.substr(at, end - at);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    at = end + 1;
  }
  std::string out;
  for (const std::string& part : parts) out += "/" + part;
  return out.empty() ? "/" : out;
}

bool InFolder(const std::string& path, const std::string& folder) {
  if (folder.empty()) return false;
  // The folder's closing '/' keeps "/mx/f" out of "/m/"; the second test lets "/m" itself count.
  return path.compare(0, folder.size(), folder) == 0 || path + "/" == folder;
}

ModelFolder FolderOfModel(const std::string& input) {
  ModelFolder folder;
  // Without a '/', npos + 1 wraps to 0 and the name is empty.
  folder.named = input.substr(0, input.rfind('/') + 1);
  // Named without its last '/', which would only make the resolution ask once more whether
  // the folder is there.
  const std::string bare = folder.named.size() > 1 ? folder.named.substr(0, folder.named.size() - 1)
                                                   : folder.named;
  folder.resolved = Resolved(bare.empty() ? "." : bare);
  if (!folder.resolved.empty() && folder.resolved.back() != '/') folder.resolved += '/';
  folder.input = Resolved(input);
  return folder;
}
