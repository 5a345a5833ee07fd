/*
 * Declares the Qt implementation of ModalServices. It overrides all four calls, so typed file
 * dialogs bypass the base class's pattern fallback. InstallServices does not take ownership, so
 * the object must outlive its time as the installed one.
 */
#pragma once
// The modal services on Qt: message boxes, dialogs built from templates, file dialogs.
#include "platform/services.h"

class QtServices final : public ModalServices {
 public:
  int MessageBox(PlatformWindow* owner, std::string_view text, std::string_view caption,
                 unsigned flags) override;
  int RunDialog(PlatformWindow* owner, std::string_view templateName,
                std::span<const TransferField> fields) override;
  int FileNameDialog(PlatformWindow* owner, FileDialogKind kind, std::string& fileName) override;
  int TypedFileNameDialog(PlatformWindow* owner, FileDialogKind kind, std::string& fileName,
                          std::span<const FileType> types, std::size_t& chosen) override;
};
