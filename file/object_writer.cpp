#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "file/object_file.h"
#include "file/replace_file.h"
#include "model/wire_object.h"
#include "platform/services.h"
#include "platform/ui_text.h"

namespace {

// The buffers always have room; on a failure nothing is written and `out` comes back.
char* Whole(char* out, char* end, std::uint32_t value) {
  const auto [ptr, ec] = std::to_chars(out, end, value);
  return ec == std::errc() ? ptr : out;
}

// A coordinate truncated toward zero, "-" only before a negative whole number. A whole part
// beyond 64 bits is written in full, so that it reads back as the same coordinate. A value
// that is not finite has no whole part and cannot be read back; it is written as 0, but no
// save gets that far (FirstNonFiniteVertex).
char* Coordinate(char* out, char* end, double value) {
  const double whole = std::trunc(value);
  if (!std::isfinite(whole) || whole == 0) {
    *out = '0';
    return out + 1;
  }
  if (std::fabs(whole) < 9.0e18)
    return std::to_chars(out, end, static_cast<std::int64_t>(whole)).ptr;
  return std::to_chars(out, end, whole, std::chars_format::fixed, 0).ptr;
}

// A coordinate in the shortest form that reads back as the same double; 0 when not finite.
char* ExactCoordinate(char* out, char* end, double value) {
  if (!std::isfinite(value)) value = 0;
  const auto [ptr, ec] = std::to_chars(out, end, value);
  return ec == std::errc() ? ptr : out;
}

char* LineEnd(char* out) {
  out[0] = '\r';
  out[1] = '\n';
  return out + 2;
}

}  // namespace

std::string FormatObjectFile(const WireObject& object, bool exact) {
  const auto coordinate = exact ? ExactCoordinate : Coordinate;
  std::string text = "KWDR\r\n";
  if (!object.Valid) return text + "0 0\r\n";
  const int vertices = std::min<int>(object.VertexCount, MaxVertices);
  const int faces = std::min<int>(object.FaceCount, MaxFaces);
  text.reserve(32 + static_cast<std::size_t>(vertices) * 24 + static_cast<std::size_t>(faces) * 16);

  char line[3 * 320 + 8];  // three coordinates of the widest form, blanks and the line end
  char* const end = line + sizeof line;
  char* p = Whole(line, end, static_cast<std::uint32_t>(vertices));
  *p++ = ' ';
  p = LineEnd(Whole(p, end, static_cast<std::uint32_t>(faces)));
  text.append(line, p);
  for (int i = 0; i < vertices; ++i) {
    const Vertex& v = object.Vertices[i];
    p = coordinate(line, end, v.X);
    *p++ = ' ';
    p = coordinate(p, end, v.Y);
    *p++ = ' ';
    p = LineEnd(coordinate(p, end, v.Z));
    text.append(line, p);
  }
  for (int j = 0; j < faces; ++j) {
    const Face& f = object.Faces[j];
    p = Whole(line, end, f.V1);
    *p++ = ' ';
    p = Whole(p, end, f.V2);
    *p++ = ' ';
    p = Whole(p, end, f.V3);
    *p++ = ' ';
    p = LineEnd(Whole(p, end, f.V4));
    text.append(line, p);
  }
  return text;
}

int FirstNonFiniteVertex(const WireObject& object) {
  if (!object.Valid) return 0;
  const int vertices = std::min<int>(object.VertexCount, MaxVertices);
  for (int i = 0; i < vertices; ++i) {
    const Vertex& v = object.Vertices[i];
    if (!std::isfinite(v.X) || !std::isfinite(v.Y) || !std::isfinite(v.Z)) return i + 1;
  }
  return 0;
}

std::string NonFiniteProblem(int vertex) {
  return "vertex " + std::to_string(vertex) + " has a coordinate that is not a finite number";
}

bool SaveObjectFileWith(const WireObject& object, const std::string& path, FileOps& ops) {
  if (!object.Valid) return true;
  std::string reason;
  if (const int vertex = FirstNonFiniteVertex(object)) {
    reason = NonFiniteProblem(vertex);
  } else if (const auto failure = ReplaceFile(path, FormatObjectFile(object), ops)) {
    reason = Describe(*failure);
  } else {
    return true;
  }
  Services().MessageBox(nullptr, UiText("Не удаётся сохранить «%1»: %2", {path, reason}),
                        kSaveErrorCaption, MB_OK | MB_ICONHAND);
  return false;
}

bool SaveObjectFile(const WireObject& object, const std::string& path) {
  return SaveObjectFileWith(object, path, RealFileOps());
}
