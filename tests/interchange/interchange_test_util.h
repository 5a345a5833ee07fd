#pragma once
// Helpers of the interchange suite: its fixtures and objects read from files.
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
