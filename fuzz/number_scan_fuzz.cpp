// Converts arbitrary text as a dialog field and as an object file token, holds the real
// scanner to the C library's reading of the same decimal text, and the object file reader to
// the grammar's reading of the text as a coordinate and as a face corner.
#include <cerrno>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "file/number_scan.h"
#include "file/object_file.h"
#include "model/wire_object.h"
#include "silent_services.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

bool OneToken(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text)
    if (static_cast<unsigned char>(c) <= 32) return false;
  return true;
}

// The reader takes the token as X of vertex 1 and as V4 of face 1 exactly as the grammar does.
void CheckReader(std::string_view text, const RealScan& real, const IntScan& integer) {
  const std::string token(text);
  static WireObject object;  // reused: every read sets the counts and the slots it checks
  if (!object.Valid) object.Create();
  const ReadOutcome asX = ReadObjectData(object, "KWDR\r\n1 0\r\n" + token + " 1 2\r\n");
  Check(asX.ok == (real.status == ScanStatus::Ok));
  if (asX.ok) {
    Check(object.Vertices[0].X == real.value);
    Check(std::signbit(object.Vertices[0].X) == std::signbit(real.value));
  }
  const ReadOutcome asCorner = ReadObjectData(object, "KWDR\r\n0 1\r\n1 2 3 " + token);
  const bool fits =
      integer.status == ScanStatus::Ok && integer.value >= 0 && integer.value <= 65535;
  Check(asCorner.ok == fits);
  if (fits) Check(object.Faces[0].V4 == integer.value);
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

  if (OneToken(text)) {
    InstallSilentServices();
    CheckReader(text, file, integer);
  }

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
