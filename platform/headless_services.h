#pragma once
// The modal services of a program or a test without windows: a box is handed to a sink as its
// text and caption (without one it is dropped) and answered as nobody there can answer it, OK,
// or No to a question; every dialog is cancelled.
#include <functional>

#include "platform/services.h"

class HeadlessServices final : public ModalServices {
 public:
  using BoxSink = std::function<void(std::string_view text, std::string_view caption)>;
  explicit HeadlessServices(BoxSink sink = {}) : sink_(std::move(sink)) {}

  int MessageBox(PlatformWindow* owner, std::string_view text, std::string_view caption,
                 unsigned flags) override;
  int RunDialog(PlatformWindow* owner, std::string_view templateName,
                std::span<const TransferField> fields) override;
  int FileNameDialog(PlatformWindow* owner, FileDialogKind kind, std::string& fileName) override;

 private:
  BoxSink sink_;
};

// Installs `services` while it lives, and the ones before it again afterwards.
class ServicesInstalled {
 public:
  explicit ServicesInstalled(ModalServices& services) : previous_(InstallServices(&services)) {}
  ~ServicesInstalled() { InstallServices(previous_); }
  ServicesInstalled(const ServicesInstalled&) = delete;
  ServicesInstalled& operator=(const ServicesInstalled&) = delete;

 private:
  ModalServices* previous_;
};
