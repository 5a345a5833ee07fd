#pragma once
// Reading a scene file of any format the importer knows into an object.
#include <optional>
#include <string>

struct WireObject;

// Reads the scene at `path` into `object`, which must be valid and empty: every mesh of the
// scene with its node's transform applied, vertices at exactly equal positions merged into
// one, polygons turned into faces (AppendFacesOfPolygon), points and lines left out. On a failure
// `object` stays empty and the result says what is wrong, without the path.
std::optional<std::string> ImportScene(const std::string& path, WireObject& object);
