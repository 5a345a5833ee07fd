#include "platform/qt/message_loop.h"

#include <QApplication>

namespace {
bool loopRunning = false;
}  // namespace

int RunMessageLoop() {
  loopRunning = true;
  const int code = QApplication::exec();
  loopRunning = false;
  return code;
}

void EndMessageLoop(int code) {
  // Outside the loop there is nothing to end; exit() would instead make the next loop
  // return at once.
  if (loopRunning) QCoreApplication::exit(code);
}
