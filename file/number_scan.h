#pragma once
// The one number grammar shared by the object file reader and the dialog fields.
#include <cstddef>
#include <cstdint>
#include <string_view>

// The conversion of a dialog field to a 16-bit integer: leading blanks skipped, then the
// whole rest an optional sign and decimal digits or "$" and hex digits within 32 bits; the
// result is the low 16 bits. Anything else gives 0.
std::int16_t FieldToInt(std::string_view text);
// The conversion of a dialog field to a coordinate; anything that is not a real gives 0.
double FieldToReal(std::string_view text);

// The grammar itself, applied to a whole token (nothing skipped, nothing may follow).
enum class ScanStatus {
  Ok,
  NotANumber,  // the token does not have the form
  OutOfRange,  // the form is right, the value does not fit
};

struct IntScan {
  ScanStatus status = ScanStatus::NotANumber;
  std::int32_t value = 0;
};

// An optional "+" or "-", then decimal digits or "$" and hex digits; the value, with its sign,
// must lie within the signed 32-bit range.
IntScan ScanInteger(std::string_view token);

struct RealScan {
  ScanStatus status = ScanStatus::NotANumber;
  double value = 0;
};

// Where the exponent of a real differs: an object file takes decimal exponent digits of any
// value; a dialog field takes an exponent in the integer form above within -4998 to 4998.
enum class ExponentForm { File, Field };

// An optional sign, digits with an optional point (at least one digit, on either side), then
// optionally "E" or "e" and the exponent. A magnitude beyond the double range is OutOfRange;
// one below the smallest normal double is 0.
RealScan ScanReal(std::string_view token, ExponentForm form);

// The start of `text`: an optional "+" or "-" and the decimal digits that follow it, with
// their value while there are at most 15 of them (so that it is exact, also as a double). An
// object file holds numbers of this form only, so its reader finds the end of a number and
// its value in one pass, and takes the grammar above only for any other form.
struct WholePrefix {
  std::size_t length = 0;  // sign and digits
  std::size_t digits = 0;
  bool negative = false;
  std::uint64_t magnitude = 0;  // meaningful for at most 15 digits
};

inline WholePrefix ScanWholePrefix(const char* text, std::size_t size) {
  WholePrefix w;
  std::size_t i = 0;
  if (size > 0 && (text[0] == '+' || text[0] == '-')) {
    w.negative = text[0] == '-';
    i = 1;
  }
  const std::size_t first = i;
  for (; i < size; ++i) {
    const unsigned d = static_cast<unsigned char>(text[i]) - unsigned{'0'};
    if (d > 9) break;
    w.magnitude = w.magnitude * 10 + d;
  }
  w.length = i;
  w.digits = i - first;
  return w;
}
