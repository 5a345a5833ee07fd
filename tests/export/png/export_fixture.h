#pragma once
// The fixture of the suites that run the exporter, PNG renderer linked in, into a scratch folder.
#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <vector>

#include "export_test_util.h"
#include "output/qt/png_export.h"
#include "tools/export/export_run.h"

inline bool IsWhite(QRgb p) { return qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) > 200; }

// Whether a pixel within `reach` of (x, y) is not white.
inline bool DrawnNear(const QImage& image, int x, int y, int reach) {
  for (int dy = -reach; dy <= reach; ++dy)
    for (int dx = -reach; dx <= reach; ++dx)
      if (image.valid(x + dx, y + dy) && !IsWhite(image.pixel(x + dx, y + dy))) return true;
  return false;
}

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
