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
