#include "platform/services.h"

#include <cstdio>

#include "platform/headless_services.h"

namespace {

void BoxToStderr(std::string_view text, std::string_view caption) {
  std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(caption.size()), caption.data(),
               static_cast<int>(text.size()), text.data());
}

HeadlessServices defaultServices(BoxToStderr);
ModalServices* current = &defaultServices;

}  // namespace

ModalServices& Services() { return *current; }

ModalServices* InstallServices(ModalServices* services) {
  ModalServices* previous = current;
  current = services ? services : &defaultServices;
  return previous;
}
