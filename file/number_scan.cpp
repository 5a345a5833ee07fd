#include "file/number_scan.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

constexpr std::uint64_t kMagnitudeCap = std::uint64_t{1} << 40;  // beyond any 32-bit value

int DigitValue(char c, bool hex) {
  if (c >= '0' && c <= '9') return c - '0';
  if (!hex) return -1;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string_view SkipBlanks(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  return text.substr(i);
}

// Decimal exponent digits of a file real, as a value saturated far beyond the double range.
std::int64_t SaturatedDecimal(std::string_view digits) {
  std::int64_t v = 0;
  for (char c : digits) v = std::min<std::int64_t>(v * 10 + (c - '0'), 1'000'000'000);
  return v;
}

// The decimal power of the first significant digit of `mantissa` (digits and at most one
// point, not all zero), before the exponent is applied.
std::int64_t LeadingPower(std::string_view mantissa) {
  const std::size_t point = mantissa.find('.');
  const std::size_t intEnd = point == std::string_view::npos ? mantissa.size() : point;
  for (std::size_t i = 0; i < intEnd; ++i)
    if (mantissa[i] != '0') return static_cast<std::int64_t>(intEnd - i) - 1;
  std::int64_t power = -1;
  for (std::size_t i = intEnd + 1; i < mantissa.size(); ++i, --power)
    if (mantissa[i] != '0') return power;
  return 0;
}

}  // namespace

IntScan ScanInteger(std::string_view token) {
  std::size_t i = 0;
  bool negative = false;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) negative = token[i++] == '-';
  const bool hex = i < token.size() && token[i] == '$';
  if (hex) ++i;
  if (i == token.size()) return {};
  const std::uint64_t base = hex ? 16 : 10;
  std::uint64_t magnitude = 0;
  for (; i < token.size(); ++i) {
    const int d = DigitValue(token[i], hex);
    if (d < 0) return {};
    magnitude = std::min(magnitude * base + static_cast<std::uint64_t>(d), kMagnitudeCap);
  }
  const std::uint64_t limit = negative ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1;
  if (magnitude > limit) return {ScanStatus::OutOfRange, 0};
  const std::int64_t value =
      negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
  return {ScanStatus::Ok, static_cast<std::int32_t>(value)};
}

RealScan ScanReal(std::string_view token, ExponentForm form) {
  std::size_t i = 0;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
  const std::size_t mantissaBegin = i;
  std::size_t digits = 0;
  bool point = false;
  for (; i < token.size(); ++i) {
    if (token[i] >= '0' && token[i] <= '9') {
      ++digits;
    } else if (token[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (digits == 0) return {};
  const std::string_view mantissa = token.substr(mantissaBegin, i - mantissaBegin);

  std::int64_t exponent = 0;
  bool rebuild = false;  // the exponent is not in the decimal form that from_chars reads
  if (i < token.size()) {
    if (token[i] != 'e' && token[i] != 'E') return {};
    const std::string_view rest = token.substr(i + 1);
    if (form == ExponentForm::Field) {
      const IntScan e = ScanInteger(rest);
      if (e.status != ScanStatus::Ok || e.value < -4998 || e.value > 4998) return {};
      exponent = e.value;
      rebuild = rest.find('$') != std::string_view::npos;
    } else {
      std::size_t j = 0;
      const bool negative = j < rest.size() && rest[j] == '-';
      if (j < rest.size() && (rest[j] == '+' || rest[j] == '-')) ++j;
      if (j == rest.size()) return {};
      for (std::size_t k = j; k < rest.size(); ++k)
        if (rest[k] < '0' || rest[k] > '9') return {};
      exponent = SaturatedDecimal(rest.substr(j));
      if (negative) exponent = -exponent;
    }
  }

  // from_chars takes no leading "+"; a "$" exponent is spelled out in decimal first.
  std::string_view text = token[0] == '+' ? token.substr(1) : token;
  std::string spelled;
  if (rebuild) {
    spelled.assign(text.substr(0, i - (token.size() - text.size())));
    spelled += 'e';
    spelled += std::to_string(exponent);
    text = spelled;
  }
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec == std::errc::result_out_of_range) {
    // Too large or too small for a double: the power of the leading digit tells which.
    if (LeadingPower(mantissa) + exponent > 0) return {ScanStatus::OutOfRange, 0};
    return {ScanStatus::Ok, 0};
  }
  if (ec != std::errc() || end != text.data() + text.size()) return {};
  if (std::fabs(value) < std::numeric_limits<double>::min()) value = 0;
  return {ScanStatus::Ok, value};
}

std::int16_t FieldToInt(std::string_view text) {
  const IntScan scan = ScanInteger(SkipBlanks(text));
  if (scan.status != ScanStatus::Ok) return 0;
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(scan.value & 0xFFFF));
}

// A magnitude that a double cannot hold gives 0 like any other text that is not a coordinate,
// so no infinity ever reaches the object.
double FieldToReal(std::string_view text) {
  const RealScan scan = ScanReal(SkipBlanks(text), ExponentForm::Field);
  return scan.status == ScanStatus::Ok ? scan.value : 0.0;
}
