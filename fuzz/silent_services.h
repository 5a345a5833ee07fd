#pragma once
// Modal services that show nothing, so that a fuzz run is not a stream of boxes on stderr.
#include "platform/services.h"

class SilentServices final : public ModalServices {
 public:
  int MessageBox(PlatformWindow*, std::string_view, std::string_view, unsigned flags) override {
    ++boxes;
    return (flags & MB_YESNO) ? IDNO : IDOK;
  }
  int RunDialog(PlatformWindow*, std::string_view, std::span<const TransferField>) override {
    return IDCANCEL;
  }
  int FileNameDialog(PlatformWindow*, FileDialogKind, std::string&) override { return IDCANCEL; }

  int boxes = 0;
};

// Installs one for the whole run.
inline SilentServices& InstallSilentServices() {
  static SilentServices services;
  static const bool installed = (InstallServices(&services), true);
  (void)installed;
  return services;
}
