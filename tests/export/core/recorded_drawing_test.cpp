// A recorded drawing replays every call as it was made: pens, pixels, labels and the exact
// points the vector outputs draw between.
#include "output/recorded_drawing.h"

#include <gtest/gtest.h>

#include <string>

#include "file/object_file.h"
#include "model/wire_object.h"
#include "output/picture.h"
#include "output/svg_context.h"
#include "support/recording_dc.h"

namespace {

TEST(RecordedDrawing, ReplaysEachViewInEachLineStyleAsItWasDrawn) {
  WireObject bracket;
  bracket.Create();
  ASSERT_TRUE(ReadObjectFile(bracket, std::string(VOXTREL_EXAMPLES) + "/l-bracket.wox").ok);
  const LineStyle styles[] = {{}, {HiddenLines::Dashed, false, 30}, {HiddenLines::Removed, true, 30}};
  for (const ViewKind kind : {ViewKind::Main, ViewKind::Vertices, ViewKind::Face, ViewKind::Rotation}) {
    for (const LineStyle& lines : styles) {
      const ViewChoice view(kind, 3, lines);
      SCOPED_TRACE(static_cast<int>(kind) * 10 + static_cast<int>(lines.hidden));
      const RecordedDrawing drawing = RecordChosenView(bracket, view);
      RecordingDC direct, replayed;
      PaintChosenView(bracket, view, direct);
      drawing.Replay(replayed);
      EXPECT_EQ(replayed.calls, direct.calls);
      EXPECT_EQ(replayed.selected, direct.selected);
      // The grouped SVG is drawn between the exact points: they come back too.
      SvgContext directSvg(true), replayedSvg(true);
      PaintChosenView(bracket, view, directSvg);
      drawing.Replay(replayedSvg);
      EXPECT_EQ(replayedSvg.Document(640, 480), directSvg.Document(640, 480));
    }
  }
}

}  // namespace
