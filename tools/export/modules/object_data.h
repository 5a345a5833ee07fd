#pragma once
// An object as the modules take it (VoxtrelObjectData), and back.
#include <cstdint>
#include <vector>

#include "tools/export/modules/module_abi.h"

struct WireObject;

// The arrays of an object, held for as long as a module call needs them.
class ObjectArrays {
 public:
  explicit ObjectArrays(const WireObject& object);
  const VoxtrelObjectData& Data() const { return data_; }

 private:
  std::vector<double> xyz_;
  std::vector<std::uint16_t> corners_;
  VoxtrelObjectData data_{};
};

// Makes `object` valid and fills it from `data`; counts outside 0 to the tables' capacity are
// taken as 0. Coordinates and corners are kept as given, as a file read keeps them.
void ObjectFromData(const VoxtrelObjectData& data, WireObject& object);
