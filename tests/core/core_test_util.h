#pragma once
// What the core suites share: the file boxes, test data, and the shared checks and files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "model/wire_object.h"
#include "support/model_checks.h"
#include "support/scratch_dir.h"
#include "support/scripted_services.h"

inline BoxRecord LoadBox(std::string text) {
  return {nullptr, std::move(text), "Error loading file", 16};
}

inline BoxRecord SaveBox(const std::string& path, const std::string& reason) {
  return {nullptr, "Не удаётся сохранить «" + path + "»: " + reason, "Error saving file", 16};
}

inline std::string DataFile(const std::string& name) {
  return std::string(VOXTREL_TEST_DATA) + "/" + name;
}
