/*
 * Answers modal requests with fixed results, opening no window and leaving the dialog fields and
 * the file name as the caller passed them.
 */
#include "platform/headless_services.h"

int HeadlessServices::MessageBox(PlatformWindow*, std::string_view text, std::string_view caption,
                                 unsigned flags) {
  if (sink_) sink_(text, caption);
  return (flags & MB_YESNO) ? IDNO : IDOK;
}

int HeadlessServices::RunDialog(PlatformWindow*, std::string_view,
                                std::span<const TransferField>) {
  return IDCANCEL;
}

int HeadlessServices::FileNameDialog(PlatformWindow*, FileDialogKind, std::string&) {
  return IDCANCEL;
}
