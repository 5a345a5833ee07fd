#pragma once
// Small files that once took an importing program down, each with the one line it must be
// refused with when the import program may use at most kFixtureMemoryMiB.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

inline constexpr unsigned kFixtureMemoryMiB = 64;

struct BadImport {
  std::string name, bytes, reason;
};

namespace import_fixtures {

inline std::string Base64(const std::string& bytes) {
  static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t group = 0;
    for (std::size_t k = 0; k < 3; ++k)
      group = group << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    for (std::size_t k = 0; k < 4; ++k) out += k <= n ? digits[(group >> (18 - 6 * k)) & 63] : '=';
  }
  return out;
}

// One triangle whose second corner lies at infinity.
inline std::string InfiniteGltf() {
  const float positions[] = {0, 0, 0, INFINITY, 0, 0, 0, 1, 0};
  const std::uint16_t indices[] = {0, 1, 2, 0};
  std::string buffer(reinterpret_cast<const char*>(positions), sizeof positions);
  buffer.append(reinterpret_cast<const char*>(indices), sizeof indices);
  return R"({"asset":{"version":"2.0"},"scenes":[{"nodes":[0]}],"nodes":[{"mesh":0}],)"
         R"("meshes":[{"primitives":[{"attributes":{"POSITION":0},"indices":1}]}],)"
         R"("buffers":[{"byteLength":44,"uri":"data:application/octet-stream;base64,)" +
         Base64(buffer) +
         R"("}],"bufferViews":[{"buffer":0,"byteLength":36},{"buffer":0,"byteOffset":36,"byteLength":6}],)"
         R"("accessors":[{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3",)"
         R"("max":[1,1,0],"min":[0,0,0]},{"bufferView":1,"componentType":5123,"count":3,"type":"SCALAR"}]})";
}

}  // namespace import_fixtures

inline std::vector<BadImport> BadImports() {
  const std::string memory = "reading it needs more than " + std::to_string(kFixtureMemoryMiB) + " MiB";
  // A binary STL header that promises 12 triangles, followed by one.
  const std::string binaryStl = std::string(80, ' ') + std::string("\x0c\0\0\0", 4) + std::string(50, '\0');
  return {
      // The header claims 35 trillion vertices.
      {"enormous-count.off", "OFF\n35000000000000 1 0\n0 0 0\n", memory},
      // Ten million vertices: more than the limit holds, far less than the machine does.
      {"over-memory.off", "OFF\n10000000 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n", memory},
      // The third group's node is left null: the pre-transform step crashes on it unless
      // validation refuses the scene first.
      {"null-node.raw", "a\n0 0 0 1 0 0 0 1 0\nb\nc\n0 0 0 1 0 0 0 1 0\n",
       "Validation failed: A node of the scene-graph is nullptr"},
      {"truncated-binary.stl", binaryStl,
       "Failed to determine STL storage representation for truncated-binary.stl."},
      // A face names vertex 70000 of 8.
      {"far-index.ply",
       "ply\nformat ascii 1.0\nelement vertex 8\nproperty float x\nproperty float y\n"
       "property float z\nelement face 1\nproperty list uchar int vertex_indices\nend_header\n"
       "0 0 0\n1 0 0\n0 1 0\n1 1 0\n0 0 1\n1 0 1\n0 1 1\n1 1 1\n3 0 1 70000\n",
       "Validation failed: aiMesh::mFaces[0]::mIndices[2] is out of range"},
      {"infinite.gltf", import_fixtures::InfiniteGltf(),
       "the model has a vertex whose coordinates are not all finite numbers"},
  };
}
