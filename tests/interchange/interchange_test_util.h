#pragma once
// Helpers of the interchange suite: its fixtures and objects read from files.
#include <cmath>
#include <numbers>
#include <string>

#include "model/wire_object.h"

inline std::string Fixture(const std::string& name) {
  return std::string(VOXTREL_INTERCHANGE_TEST_DATA) + "/" + name;
}

// A valid, empty object, as the importer is handed one.
inline WireObject EmptyObject() {
  WireObject o;
  o.Create();
  return o;
}

#include "interchange/passes/imported_mesh.h"

// Import options: pairing and simplifying as given, placed as read.
inline MeshOptions ImportOptions(bool pair, bool simplify = false, Placement placement = {}) {
  MeshOptions options;
  options.pair = pair;
  options.simplify = simplify;
  options.placement = placement;
  return options;
}

// A sphere of `rings` x `segments` corners and about 2 x rings x segments triangles.
inline ImportedMesh Sphere(int rings, int segments, float radius) {
  ImportedMesh mesh;
  mesh.positions.push_back({0, 0, radius});
  for (int r = 1; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      const double polar = r * std::numbers::pi / rings, azimuth = s * 2 * std::numbers::pi / segments;
      mesh.positions.push_back({static_cast<float>(radius * std::sin(polar) * std::cos(azimuth)),
                                static_cast<float>(radius * std::sin(polar) * std::sin(azimuth)),
                                static_cast<float>(radius * std::cos(polar))});
    }
  mesh.positions.push_back({0, 0, -radius});
  const auto at = [&](int r, int s) -> std::uint32_t {
    return static_cast<std::uint32_t>(1 + (r - 1) * segments + (s % segments));
  };
  const auto add = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    mesh.corners.insert(mesh.corners.end(), {a, b, c});
    mesh.polygonSizes.push_back(3);
  };
  const auto last = static_cast<std::uint32_t>(mesh.positions.size() - 1);
  for (int s = 0; s < segments; ++s) add(0, at(1, s), at(1, s + 1));
  for (int r = 1; r + 1 < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      add(at(r, s), at(r + 1, s), at(r + 1, s + 1));
      add(at(r, s), at(r + 1, s + 1), at(r, s + 1));
    }
  for (int s = 0; s < segments; ++s) add(last, at(rings - 1, s + 1), at(rings - 1, s));
  return mesh;
}
