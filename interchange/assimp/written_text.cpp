#include "interchange/assimp/written_text.h"

#include <algorithm>

namespace {

// The face line "f ..." with each corner v, v/t, v//n or v/t/n without its normal, the corners
// one space apart; read character by character, as a long file has many such lines.
void AppendFace(std::string& out, std::string_view line) {
  out += 'f';
  const char* at = line.data() + 1;
  const char* const end = line.data() + line.size();
  while (at < end) {
    while (at < end && (*at == ' ' || *at == '\t')) ++at;
    if (at == end) break;
    const char* const corner = at;
    const char* first = nullptr;
    const char* second = nullptr;
    for (; at < end && *at != ' ' && *at != '\t'; ++at) {
      if (*at != '/') continue;
      if (!first) first = at;
      else if (!second) second = at;
    }
    // "7//3" keeps "7", "7/2/3" keeps "7/2"; with one slash or none the corner has no normal.
    const char* const kept = !second ? at : second == first + 1 ? first : second;
    out += ' ';
    out.append(corner, static_cast<std::size_t>(kept - corner));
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
