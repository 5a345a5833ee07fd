#pragma once
// The one number grammar shared by the object file reader and the dialog fields.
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
