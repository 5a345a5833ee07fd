// Converts arbitrary text as a dialog field and as an object file token, and holds the real
// scanner to the C library's reading of the same decimal text.
#include <cerrno>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "file/number_scan.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const std::int16_t field = FieldToInt(text);
  const IntScan integer = ScanInteger(text);
  if (integer.status == ScanStatus::Ok)
    Check(field == static_cast<std::int16_t>(static_cast<std::uint16_t>(integer.value)));
  else if (text.empty() || text[0] != ' ')
    Check(field == 0);

  const double real = FieldToReal(text);
  Check(std::isfinite(real) && (real == 0 || std::fabs(real) >= DBL_MIN));

  const RealScan file = ScanReal(text, ExponentForm::File);
  const RealScan dialog = ScanReal(text, ExponentForm::Field);
  if (file.status == ScanStatus::Ok && dialog.status == ScanStatus::Ok)
    Check(file.value == dialog.value);
  if (integer.status == ScanStatus::Ok && text.find('$') == std::string_view::npos)
    Check(file.status == ScanStatus::Ok && file.value == integer.value);

  if (file.status != ScanStatus::NotANumber) {
    // Every text of the file form is one that strtod reads whole, in the C locale.
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    const double expected = std::strtod(copy.c_str(), &end);
    Check(end == copy.c_str() + copy.size());
    if (std::isinf(expected)) {
      Check(file.status == ScanStatus::OutOfRange);
    } else {
      Check(file.status == ScanStatus::Ok);
      Check(file.value == (std::fabs(expected) < DBL_MIN ? 0.0 : expected));
    }
  }
  return 0;
}
