#pragma once
// The fixture of the suites that run the exporter, PNG renderer linked in, into a scratch folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export_test_util.h"
#include "output/qt/png_export.h"
#include "tools/export/export_run.h"

class ExportIntoScratch : public ::testing::Test {
 protected:
  // Exports INPUT to OUTPUT in the scratch folder with the options; returns the output's path.
  std::string Export(std::vector<std::string> args, const std::string& input,
                     const std::string& output) {
    args.push_back(input);
    args.push_back(dir / output);
    const ExportOutcome outcome = RunExport(args, RenderPng);
    EXPECT_EQ(outcome.status, kExitOk) << outcome.err;
    return dir / output;
  }

  ScratchDir dir;
};
