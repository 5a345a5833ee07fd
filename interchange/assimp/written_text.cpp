#include "interchange/assimp/written_text.h"

#include <algorithm>
#include <cstring>

namespace {

// Writes at `out` the face line "f ..." with each corner v, v/t, v//n or v/t/n without its
// normal, the corners one space apart, and returns the end; never longer than the line, whose
// every corner follows a blank.
char* WriteFace(char* out, std::string_view line) {
  *out++ = 'f';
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
    // "7//3" keeps "7", "7/2/3" keeps "7/2"; with one slash or none the corner has no normal,
    // and "7/" (no texture either) keeps "7".
    const char* const kept = !second ? (first && first + 1 == at ? first : at)
                             : second == first + 1 ? first
                                                   : second;
    *out++ = ' ';
    std::memcpy(out, corner, static_cast<std::size_t>(kept - corner));
    out += kept - corner;
  }
  return out;
}

}  // namespace

std::string WithoutObjNormals(std::string_view obj) {
  // Written in place of a copy as long as the text: the lines kept as they are go over in
  // runs, each run copied once when a line that changes ends it.
  std::string out(obj.size(), '\0');
  char* w = out.data();
  const char* const end = obj.data() + obj.size();
  const char* run = obj.data();
  const auto flush = [&](const char* to) {
    std::memcpy(w, run, static_cast<std::size_t>(to - run));
    w += to - run;
  };
  for (const char* at = obj.data(); at < end;) {
    const auto left = static_cast<std::size_t>(end - at);
    const char* const feed = static_cast<const char*>(std::memchr(at, '\n', left));
    const char* const next = feed ? feed + 1 : end;
    const std::string_view line(at, static_cast<std::size_t>((feed ? feed : end) - at));
    std::string_view text = line;
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    if (text.starts_with("vn ") || (text.starts_with("# ") && text.ends_with(" vertex normals"))) {
      flush(at);
      run = next;
    } else if (text.starts_with("f ")) {
      flush(at);
      w = WriteFace(w, text);
      run = at + text.size();  // the line's end as it was, with its feed
    }
    at = next;
  }
  flush(end);
  out.resize(static_cast<std::size_t>(w - out.data()));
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
