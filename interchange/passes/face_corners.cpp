#include "interchange/passes/face_corners.h"

void AppendFacesOfPolygon(std::span<const std::uint16_t> corners, std::vector<Face>& faces) {
  const std::size_t n = corners.size();
  // Each piece takes the first corner, the last corner of the piece before, and two more
  // (one more for the closing triangle).
  for (std::size_t i = 1; i + 1 < n; i += 2) {
    const std::uint16_t last = i + 2 < n ? corners[i + 2] : corners[i + 1];
    faces.push_back(Face{corners[0], corners[i], corners[i + 1], last});
  }
}

DistinctCorners CornersOf(const Face& face) {
  DistinctCorners distinct;
  for (const std::uint16_t corner : {face.V1, face.V2, face.V3, face.V4}) {
    bool seen = false;
    for (int i = 0; i < distinct.count; ++i) seen = seen || distinct.corner[i] == corner;
    if (!seen) distinct.corner[distinct.count++] = corner;
  }
  return distinct;
}

bool NamesExistingVertices(const Face& face, std::uint16_t vertexCount) {
  for (const std::uint16_t corner : {face.V1, face.V2, face.V3, face.V4})
    if (corner == 0 || corner > vertexCount) return false;
  return true;
}
