/*
 * Shows a cancellable progress dialog for long work, but not until the work has lasted past a set
 * delay. The caller keeps it going by calling Wait or Poll, each of which shows the box when due,
 * lets events run and reports whether to go on. Cancelling, the end of message processing and the
 * loss of the dialog all make that answer false.
 */
#include "platform/progress_box.h"

#include <poll.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>
#include <algorithm>
#include <climits>

#include "platform/event_wait.h"
#include "platform/qt/caption_width.h"
#include "platform/qt/native.h"
#include "platform/qt/translation.h"
#include "platform/window.h"

struct ProgressBox::Impl {
  // Becomes null by itself if the parent window deletes the dialog first, hence the null tests
  // throughout.
  QPointer<QProgressDialog> dialog;
  QElapsedTimer started;
  bool cancelled = false, ended = false;

  // Puts the box on screen once the work has taken long enough.
  void ShowWhenDue() {
    if (!dialog || dialog->isVisible() || started.elapsed() < kProgressBoxDelayMs) return;
    dialog->show();
    dialog->raise();
  }
  bool GoOn() const { return !cancelled && !ended && dialog && !dialog->wasCanceled(); }
};

ProgressBox::ProgressBox(PlatformWindow* owner, std::string_view caption, std::string_view text)
    : impl_(std::make_unique<Impl>()) {
  QWidget* parent = owner ? NativeWidget(*owner)->window() : nullptr;
  auto* dialog = new QProgressDialog(TranslatedText(text), TranslatedText("Отменить"), 0, 0, parent);
  dialog->setAttribute(Qt::WA_DeleteOnClose, false);
  dialog->setObjectName(QStringLiteral("ProgressBox"));
  dialog->setWindowTitle(TranslatedText(caption));
  dialog->setMinimumWidth(CaptionFitWidth(dialog->windowTitle()));  // the caption shows whole
  dialog->setWindowModality(Qt::ApplicationModal);
  // Without these two settings the dialog would reset and hide itself on reaching its maximum.
  dialog->setAutoClose(false);
  dialog->setAutoReset(false);
  dialog->setMinimumDuration(INT_MAX);  // shown here, by ShowWhenDue, never by the dialog itself
  Impl* impl = impl_.get();
  QObject::connect(dialog, &QProgressDialog::canceled, dialog, [impl] { impl->cancelled = true; });
  impl_->dialog = dialog;
  impl_->started.start();
}

// Deleted while impl_ still exists, because the cancel handler holds a plain pointer to it.
ProgressBox::~ProgressBox() { delete impl_->dialog.data(); }

void ProgressBox::SetText(std::string_view text) {
  if (impl_->dialog) impl_->dialog->setLabelText(TranslatedText(text));
}

void ProgressBox::SetDone(double share) {
  if (!impl_->dialog) return;
  // A negative share means the amount is unknown: an empty range makes the bar show a busy
  // indicator.
  if (share < 0) {
    impl_->dialog->setRange(0, 0);
    return;
  }
  impl_->dialog->setRange(0, 1000);
  // A share of 0.25 gives 250, and 1.2 is clamped to 1000. On a modal dialog setValue may process
  // events, so handlers can run inside this call.
  impl_->dialog->setValue(static_cast<int>(std::clamp(share, 0.0, 1.0) * 1000));
}

namespace {

bool Readable(int fd) {
  pollfd p{fd, POLLIN, 0};
  return poll(&p, 1, 0) > 0;
}

}  // namespace

// True means go on, whether the descriptor became readable or the time ran out; a negative
// descriptor waits on time alone.
bool ProgressBox::Wait(int fd, int timeoutMs) {
  QElapsedTimer waited;
  waited.start();
  for (;;) {
    impl_->ShowWhenDue();
    if (!impl_->GoOn()) return false;
    const int left = timeoutMs - static_cast<int>(waited.elapsed());
    if (left <= 0) return true;
    // Before the box is up the user's input waits, as in any wait; once it is up, the wait
    // goes in short slices, so that a press of Cancel ends it soon.
    const bool shown = Shown();
    const int due = kProgressBoxDelayMs - static_cast<int>(impl_->started.elapsed());
    // With 1000 ms left and the box due in 300, the slice is 300; once shown, it is 50. The floor
    // of 1 keeps the slice positive when the delay has just run out.
    const int slice = shown ? std::min(left, 50) : std::min(left, std::max(due, 1));
    if (!WaitProcessingMessages(fd, slice)) {
      impl_->ended = true;
      return false;
    }
    if (fd >= 0 && Readable(fd)) return impl_->GoOn();
  }
}

bool ProgressBox::Poll() {
  impl_->ShowWhenDue();
  // Until the box is visible, user input stays queued, so clicks and keys do not reach the
  // program's windows in the middle of the work.
  QCoreApplication::processEvents(Shown() ? QEventLoop::AllEvents
                                          : QEventLoop::ExcludeUserInputEvents);
  return impl_->GoOn();
}

bool ProgressBox::Shown() const { return impl_->dialog && impl_->dialog->isVisible(); }
