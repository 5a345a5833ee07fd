#pragma once
// Helpers of the exporter's suites: their test data.
#include <gtest/gtest.h>

#include <string>

#include "support/scratch_dir.h"

inline std::string TestData(const std::string& name) {
  return std::string(VOXTREL_EXPORT_TEST_DATA) + "/" + name;
}
