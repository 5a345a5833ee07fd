/*
 * Holds the modal services in use, with a fallback that writes boxes to standard error and cancels
 * dialogs, so that nothing waits for an answer.
 */
#include "platform/services.h"

#include <cstdio>

namespace {

class StderrServices final : public ModalServices {
 public:
  int MessageBox(PlatformWindow*, std::string_view text, std::string_view caption,
                 unsigned flags) override {
    std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(caption.size()), caption.data(),
                 static_cast<int>(text.size()), text.data());
    return (flags & MB_YESNO) ? IDNO : IDOK;
  }
  int RunDialog(PlatformWindow*, std::string_view, std::span<const TransferField>) override {
    return IDCANCEL;
  }
  int FileNameDialog(PlatformWindow*, FileDialogKind, std::string&) override { return IDCANCEL; }
};

StderrServices defaultServices;
ModalServices* current = &defaultServices;

}  // namespace

ModalServices& Services() { return *current; }

// The returned pointer can be passed back later to restore what was in use. `current` is never
// null, so Services() dereferences it without a check.
ModalServices* InstallServices(ModalServices* services) {
  ModalServices* previous = current;
  current = services ? services : &defaultServices;
  return previous;
}
