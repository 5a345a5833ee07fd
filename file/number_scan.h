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
