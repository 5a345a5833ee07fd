/*
 * Holds the pointer to the services in use, which starts at a headless default that writes boxes
 * to standard error. It also gives implementations without a typed file dialog one built on
 * FileNameDialog.
 */
#include "platform/services.h"

#include <cstdio>

#include "platform/headless_services.h"

namespace {

void BoxToStderr(std::string_view text, std::string_view caption) {
  // A string_view need not end in NUL, so the lengths are passed as precisions.
  std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(caption.size()), caption.data(),
               static_cast<int>(text.size()), text.data());
}

HeadlessServices defaultServices(BoxToStderr);
ModalServices* current = &defaultServices;

}  // namespace

int ModalServices::TypedFileNameDialog(PlatformWindow* owner, FileDialogKind kind,
                                       std::string& fileName, std::span<const FileType> types,
                                       std::size_t& chosen) {
  if (types.empty()) return FileNameDialog(owner, kind, fileName);
  if (chosen >= types.size()) chosen = 0;
  // The dialog works on a copy, so a cancelled run leaves the caller's name unchanged instead of
  // replacing it with the patterns.
  std::string asked = fileName.empty() ? types[chosen].patterns : fileName;
  const int result = FileNameDialog(owner, kind, asked);
  if (result == IDOK) fileName = asked;
  return result;
}

ModalServices& Services() { return *current; }

ModalServices* InstallServices(ModalServices* services) {
  ModalServices* previous = current;
  current = services ? services : &defaultServices;
  return previous;
}
