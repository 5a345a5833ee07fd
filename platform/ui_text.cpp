#include "platform/ui_text.h"

#include <vector>

namespace {
TextTranslator installed = nullptr;
}  // namespace

void SetTextTranslator(TextTranslator translate) { installed = translate; }

std::string UiText(std::string_view pattern, std::initializer_list<std::string_view> parts) {
  const std::string shown = installed ? installed(pattern) : std::string(pattern);
  const std::vector<std::string_view> part(parts);
  std::string text;
  text.reserve(shown.size() + 64);
  // Each place is filled once, left to right; what a part holds is never read as a place.
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (shown[i] == '%' && i + 1 < shown.size() && shown[i + 1] >= '1' && shown[i + 1] <= '9') {
      const std::size_t n = static_cast<std::size_t>(shown[i + 1] - '1');
      if (n < part.size()) text += part[n];
      ++i;
    } else {
      text += shown[i];
    }
  }
  return text;
}
