/*
 * Estimates how much an import will read and turns that into limits on memory, processor time and
 * waiting time. The estimate starts from the model's own size; for OBJ and glTF a light text scan
 * of the file's head adds the files it names. Those names come from the model itself, so each is
 * held to the model's folder before its size is looked up. The resulting bytes set the limits,
 * under a ceiling taken from the machine's memory, and the environment may then replace the memory
 * limit alone.
 */
#include "interchange/child/import_limits.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>
#include <string_view>
#include <vector>

#include "interchange/child/model_folder.h"

namespace {

constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;
constexpr std::size_t kHeadBytes = 4 << 20;

std::uint64_t QuarterOfMemoryMiB() {
  const long pages = sysconf(_SC_PHYS_PAGES), size = sysconf(_SC_PAGESIZE);
  // Stands in when the system does not tell its memory size.
  if (pages <= 0 || size <= 0) return 1024;
  return std::max<std::uint64_t>(static_cast<std::uint64_t>(pages) * size / 4 >> 20, 256);
}

std::string LowerExtension(const std::string& path) {
  const std::size_t dot = path.rfind('.'), slash = path.rfind('/');
  // A dot before the last slash belongs to a folder: "a.b/model" has no extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  std::string extension = path.substr(dot + 1);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension;
}

std::string Head(const std::string& path) {
  std::string head(kHeadBytes, '\0');
  // O_NONBLOCK keeps the open from hanging should the path be a pipe with no writer.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  ssize_t n = fd < 0 ? -1 : pread(fd, head.data(), head.size(), 0);
  if (fd >= 0) close(fd);
  head.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  return head;
}

bool Blank(char c) { return c == ' ' || c == '\t'; }

// The names after "mtllib" at the start of a line, split at blanks.
void ObjMaterials(std::string_view text, std::vector<std::string>& names) {
  for (std::size_t line = 0; line < text.size();) {
    std::size_t end = text.find('\n', line);
    if (end == std::string_view::npos) end = text.size();
    std::string_view l = text.substr(line, end - line);
    while (!l.empty() && Blank(l.front())) l.remove_prefix(1);
    // A blank must follow the keyword, so "mtllibs x" names nothing, while "mtllib a.mtl b.mtl"
    // gives two names.
    if (l.substr(0, 6) == "mtllib" && l.size() > 6 && Blank(l[6])) {
      l.remove_prefix(7);
      while (!l.empty()) {
        while (!l.empty() && (Blank(l.front()) || l.front() == '\r')) l.remove_prefix(1);
        std::size_t n = 0;
        while (n < l.size() && !Blank(l[n]) && l[n] != '\r') ++n;
        if (n > 0) names.emplace_back(l.substr(0, n));
        l.remove_prefix(n);
      }
    }
    line = end + 1;
  }
}

// The strings after "uri": that are no data URIs.
void GltfFiles(std::string_view text, std::vector<std::string>& names) {
  // A search of the text, not a JSON parse: a match that no colon and quoted string follow is
  // passed over.
  for (std::size_t at = text.find("\"uri\""); at != std::string_view::npos;
       at = text.find("\"uri\"", at + 5)) {
    std::size_t i = at + 5;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i >= text.size() || text[i] != ':') continue;
    ++i;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i >= text.size() || text[i] != '"') continue;
    const std::size_t end = text.find('"', i + 1);
    // No closing quote is left, as when the head ends inside a string, so no later match could be
    // complete either.
    if (end == std::string_view::npos) break;
    const std::string_view uri = text.substr(i + 1, end - i - 1);
    if (uri.substr(0, 5) != "data:") names.emplace_back(uri);
  }
}

}  // namespace

std::uint64_t BytesToRead(const std::string& path) {
  struct stat st {};
  // With 0 bytes the import still gets the floor: at most 256 MiB, 1 second of processor time and
  // 2 seconds in all.
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
  std::uint64_t bytes = static_cast<std::uint64_t>(st.st_size);
  const std::string extension = LowerExtension(path);
  if (extension != "obj" && extension != "gltf") return bytes;
  std::vector<std::string> names;
  const std::string head = Head(path);
  if (extension == "obj") ObjMaterials(head, names);
  else GltfFiles(head, names);
  // Counted as the importer reads them: beside the model, each file once.
  const ModelFolder folder = FolderOfModel(path);
  std::set<std::string> counted;
  for (const std::string& name : names) {
    if (name.empty() || name[0] == '/' || name.find("://") != std::string::npos) continue;
    const std::string named = LexicalPath(folder.named + name);
    // The folder test comes before the stat, and the trailing slash keeps a sibling such as
    // "models2/" from passing for "models/". The set then drops a path already counted.
    if (!InFolder(named, LexicalPath(folder.named.empty() ? "." : folder.named) + "/") ||
        !counted.insert(named).second)
      continue;
    struct stat file {};
    if (stat(named.c_str(), &file) == 0 && S_ISREG(file.st_mode))
      bytes += static_cast<std::uint64_t>(file.st_size);
  }
  return bytes;
}

ImportLimits LimitsForBytes(std::uint64_t bytes, std::uint64_t ceilingMiB) {
  const std::uint64_t mib = bytes / kMiB;
  // For 10.5 MiB, `mib` is 10: 576 MiB if the ceiling allows, 11 seconds of processor time and 22
  // in all. The ceiling wins even over the 256 MiB floor.
  const std::uint64_t memory = std::min(ceilingMiB, 256 + 32 * std::min<std::uint64_t>(mib, 1u << 30));
  const unsigned cpu = static_cast<unsigned>(std::min<std::uint64_t>(1 + mib, 60));
  return ImportLimits{memory, cpu, std::min(2 * cpu, 120u)};
}

ImportLimits ImportLimitsFor(const std::string& path) {
  ImportLimits limits = LimitsForBytes(BytesToRead(path), QuarterOfMemoryMiB());
  if (const char* text = std::getenv("VOXTREL_IMPORT_MEMORY_MIB")) {
    char* end = nullptr;
    const unsigned long long mib = std::strtoull(text, &end, 10);
    // Empty text, trailing characters, 0 and huge values leave the computed limit in place. The
    // upper bound also keeps the child's shift from MiB to bytes within 64 bits. An accepted value
    // may exceed the quarter of memory.
    if (end != text && *end == '\0' && mib > 0 && mib < (1ull << 40)) limits.memoryMiB = mib;
  }
  return limits;
}
