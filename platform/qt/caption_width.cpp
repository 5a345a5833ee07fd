#include "platform/qt/caption_width.h"

#include <QApplication>
#include <QFontMetrics>

#include "platform/window.h"

int CaptionFitWidth(const QString& caption) {
  QFont bold = QApplication::font();
  bold.setBold(true);
  constexpr int kFrameButtons = 4;  // the icon, minimise, maximise, close
  constexpr int kMargin = 8;        // each end of the caption
  return QFontMetrics(bold).horizontalAdvance(caption) + 2 * kMargin +
         kFrameButtons * ExpectedFrameMargins().top;
}
