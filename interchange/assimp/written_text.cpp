#include "interchange/assimp/written_text.h"

#include <algorithm>

namespace {

// A corner v, v/t, v//n or v/t/n without its normal.
std::string_view CornerWithoutNormal(std::string_view corner) {
  const std::size_t first = corner.find('/');
  if (first == std::string_view::npos) return corner;
  const std::size_t second = corner.find('/', first + 1);
  if (second == std::string_view::npos) return corner;
  return corner.substr(0, second == first + 1 ? first : second);
}

void AppendFace(std::string& out, std::string_view line) {
  out += 'f';
  std::size_t at = 1;
  while (at < line.size()) {
    const std::size_t start = line.find_first_not_of(" \t", at);
    if (start == std::string_view::npos) break;
    const std::size_t end = std::min(line.find_first_of(" \t", start), line.size());
    out.append(" ").append(CornerWithoutNormal(line.substr(start, end - start)));
    at = end;
  }
}

}  // namespace

std::string WithoutObjNormals(std::string_view obj) {
  std::string out;
  out.reserve(obj.size());
  while (!obj.empty()) {
    const std::size_t end = obj.find('\n');
    const std::string_view line = obj.substr(0, end);
    obj = end == std::string_view::npos ? std::string_view() : obj.substr(end + 1);
    std::string_view text = line;
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    if (text.starts_with("vn ") || (text.starts_with("# ") && text.ends_with(" vertex normals")))
      continue;
    if (text.starts_with("f ")) {
      AppendFace(out, text);
      out.append(line.substr(text.size()));
    } else {
      out.append(line);
    }
    if (end != std::string_view::npos) out += '\n';
  }
  return out;
}

std::string WithPlyVertexIndices(std::string_view ply) {
  constexpr std::string_view kOld = "property list uchar int vertex_index\n";
  constexpr std::string_view kNew = "property list uchar int vertex_indices\n";
  const std::size_t header = ply.find("end_header");
  const std::size_t at = ply.find(kOld);
  if (at == std::string_view::npos || at > header) return std::string(ply);
  std::string out(ply.substr(0, at));
  out.append(kNew).append(ply.substr(at + kOld.size()));
  return out;
}

std::string WithoutEmptyLines(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::size_t length = end == std::string_view::npos ? text.size() : end + 1;
    if (text.front() != '\n') out.append(text.substr(0, length));  // not an empty line
    text.remove_prefix(length);
  }
  return out;
}
