/*
 * Table-driven checks of how text turns into numbers, at two levels. FieldToInt and FieldToReal
 * take the text of an input field and answer 0 for whatever they cannot convert, so their tables
 * hold only a text and a value. ScanInteger and ScanReal also return a status, and their tables
 * check it together with the value, which is 0 in each failure listed. Each table feeds one
 * parameterized test body, so a new case is one more row.
 */
#include "file/number_scan.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

namespace {

// One row for FieldToInt. There is no status to check: a refused text and a real zero both come
// out as 0.
struct IntCase {
  std::string text;
  int expected;
};

// GoogleTest finds this overload by the parameter's type. The quotes make blanks at either end of
// the text visible in a report.
void PrintTo(const IntCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class FieldToIntTest : public testing::TestWithParam<IntCase> {};

TEST_P(FieldToIntTest, Converts) {
  EXPECT_EQ(FieldToInt(GetParam().text), GetParam().expected) << '"' << GetParam().text << '"';
}

// Three stages show in the values: the text must be a number, it must fit 32 bits, and then its
// low 16 bits are read as signed. 32768 is $8000 and gives -32768; -32769 ends in $7FFF and gives
// 32767. 2147483649 ends in $0001, so the expected 0 proves that it was refused and not cut to 1.
// Leading spaces are skipped, but a tab or a trailing space is not. The last row passes a length
// because a plain literal would end at the NUL and read as 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldToIntTest,
    testing::Values(IntCase{"12", 12}, IntCase{"   12", 12}, IntCase{"+7", 7}, IntCase{"-1", -1},
                    IntCase{"0", 0}, IntCase{"-0", 0}, IntCase{"000000000000000000000012", 12},
                    IntCase{"$A", 10}, IntCase{"$a", 10}, IntCase{"-$10", -16},
                    IntCase{"+$fF", 255},
                    // The low 16 bits of a 32-bit value, read as signed.
                    IntCase{"32767", 32767}, IntCase{"32768", -32768}, IntCase{"65535", -1},
                    IntCase{"65536", 0}, IntCase{"65537", 1}, IntCase{"-32769", 32767},
                    IntCase{"2147483647", -1}, IntCase{"-2147483647", 1}, IntCase{"$7FFFFFFF", -1},
                    // Outside 32 bits: 0, not the low bits.
                    IntCase{"2147483649", 0}, IntCase{"-2147483649", 0}, IntCase{"$80000001", 0},
                    IntCase{"4294967297", 0}, IntCase{"99999999999999999999999", 0},
                    // Not the whole rest a number.
                    IntCase{"", 0}, IntCase{"   ", 0}, IntCase{"12 ", 0}, IntCase{"\t5", 0},
                    IntCase{"1x", 0}, IntCase{"x1", 0}, IntCase{"$", 0}, IntCase{"-", 0},
                    IntCase{"+", 0}, IntCase{"-$", 0}, IntCase{"$G", 0}, IntCase{"$-1", 0},
                    IntCase{"--1", 0}, IntCase{"+-1", 0}, IntCase{"1.5", 0}, IntCase{"1e3", 0},
                    IntCase{"0x10", 0}, IntCase{"1 2", 0}, IntCase{std::string("1\0", 2), 0}));

struct RealCase {
  std::string text;
  double expected;
};

// The texts built with 4998 zeros run to 5006 characters, hence the short form.
void PrintTo(const RealCase& c, std::ostream* os) {
  if (c.text.size() <= 40) {
    *os << '"' << c.text << '"';
  } else {  // long texts by their ends and length
    *os << '"' << c.text.substr(0, 8) << "..." << c.text.substr(c.text.size() - 8) << "\" ("
        << c.text.size() << " characters)";
  }
}

class FieldToRealTest : public testing::TestWithParam<RealCase> {};

TEST_P(FieldToRealTest, Converts) {
  const double got = FieldToReal(GetParam().text);
  // Compared exactly and not within a tolerance, so the result must be the same double that the
  // compiler makes of the literal. 0.0 and -0.0 count as equal here.
  EXPECT_EQ(got, GetParam().expected) << testing::PrintToString(GetParam());
  EXPECT_TRUE(std::isfinite(got));
}

// The exponent has its own bound, apart from the size of the value. With 4998 zeros after the
// point the mantissa is 1e-4999: times 1e4998 it is 0.1, while times 1e4999 it would be 1, yet 0
// is expected because the exponent itself is past 4998. At the small end DBL_MIN is kept, and
// 2e-308, just below it, becomes 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldToRealTest,
    testing::Values(
        RealCase{"1.5", 1.5}, RealCase{"-2", -2}, RealCase{".5", 0.5}, RealCase{"7.", 7},
        RealCase{"1e3", 1000}, RealCase{"   1e3", 1000}, RealCase{"2.5E-2", 0.025},
        RealCase{"+3", 3}, RealCase{"-.25", -0.25}, RealCase{"1.e2", 100},
        RealCase{"12345678901234567890", 12345678901234567890.0}, RealCase{"0.1", 0.1},
        RealCase{"1e0000000003", 1000},
        // The exponent takes the integer form of a field, "$" too, within -4998 to 4998.
        RealCase{"1e$A", 1e10}, RealCase{"1E-$2", 0.01}, RealCase{"1e+4", 1e4},
        RealCase{"1e4999", 0}, RealCase{"1e-4999", 0}, RealCase{"1e99999999999", 0},
        // A mantissa that brings the value back into range shows the bound itself.
        RealCase{"0." + std::string(4998, '0') + "1e4998", 0.1},
        RealCase{"0." + std::string(4998, '0') + "1e4999", 0},
        // Beyond the double range 0; below the smallest normal double 0.
        RealCase{"1e4998", 0}, RealCase{"9e308", 0}, RealCase{"1e308", 1e308},
        RealCase{"1.7976931348623157e308", DBL_MAX}, RealCase{"-1e309", 0}, RealCase{"1e-4998", 0},
        RealCase{"1e-320", 0}, RealCase{"2e-308", 0}, RealCase{"2.2250738585072014e-308", DBL_MIN},
        // Not the whole rest a real.
        RealCase{"", 0}, RealCase{" ", 0}, RealCase{"-", 0}, RealCase{".", 0}, RealCase{"-.", 0},
        RealCase{"1e3 ", 0}, RealCase{"abc", 0}, RealCase{"1e", 0}, RealCase{"1e+", 0},
        RealCase{"e5", 0}, RealCase{".e5", 0}, RealCase{"1e1.5", 0}, RealCase{"1.2.3", 0},
        RealCase{"1,5", 0}, RealCase{"$10", 0}, RealCase{"0x10", 0}, RealCase{"inf", 0},
        RealCase{"nan", 0}, RealCase{"1e$", 0}, RealCase{"--1", 0}, RealCase{"\t1", 0}));

// Where the object file's form differs from a field's.
struct FileRealCase {
  // Scanned as it stands: a leading blank makes it NotANumber, where a field would skip the blank.
  std::string token;
  ScanStatus status;
  double value;
};

void PrintTo(const FileRealCase& c, std::ostream* os) { *os << '"' << c.token << '"'; }

class FileRealTest : public testing::TestWithParam<FileRealCase> {};

TEST_P(FileRealTest, Scans) {
  const RealScan scan = ScanReal(GetParam().token, ExponentForm::File);
  EXPECT_EQ(scan.status, GetParam().status) << GetParam().token;
  EXPECT_EQ(scan.value, GetParam().value) << GetParam().token;
}

// The range is judged on the finished value and not on the exponent: 0.0001e313 is 1e309 and too
// large, 100000e-310 is 1e-305 and fine. A value that is too small is no error but reads as 0, and
// a zero mantissa stays 0 under a very long exponent.
INSTANTIATE_TEST_SUITE_P(Cases, FileRealTest,
                         testing::Values(FileRealCase{"1.5E2", ScanStatus::Ok, 150},
                                         FileRealCase{"1e$A", ScanStatus::NotANumber, 0},
                                         FileRealCase{"1e5000", ScanStatus::OutOfRange, 0},
                                         FileRealCase{"-1e309", ScanStatus::OutOfRange, 0},
                                         FileRealCase{"0.0001e313", ScanStatus::OutOfRange, 0},
                                         FileRealCase{"100000e-310", ScanStatus::Ok, 1e-305},
                                         FileRealCase{"1e-5000", ScanStatus::Ok, 0},
                                         FileRealCase{"0e99999999999999999999", ScanStatus::Ok, 0},
                                         FileRealCase{"1e0000000000000000000000003", ScanStatus::Ok,
                                                      1000},
                                         FileRealCase{std::string(40, '9'), ScanStatus::Ok, 1e40},
                                         FileRealCase{" 1", ScanStatus::NotANumber, 0}));

struct IntegerScanCase {
  std::string token;
  ScanStatus status;
  int value;
};

void PrintTo(const IntegerScanCase& c, std::ostream* os) { *os << '"' << c.token << '"'; }

class ScanIntegerTest : public testing::TestWithParam<IntegerScanCase> {};

TEST_P(ScanIntegerTest, Scans) {
  const IntScan scan = ScanInteger(GetParam().token);
  EXPECT_EQ(scan.status, GetParam().status) << GetParam().token;
  EXPECT_EQ(scan.value, GetParam().value) << GetParam().token;
}

// The sign takes part in the range check: the magnitude 2147483648 is accepted only with a minus,
// in decimal and after $ alike. Digits after $ are a magnitude and not a bit pattern, so $FFFFFFFF
// is OutOfRange and not -1. The minimum is spelled -2147483647 - 1 because 2147483648 alone does
// not fit an int.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScanIntegerTest,
    testing::Values(IntegerScanCase{"2147483647", ScanStatus::Ok, 2147483647},
                    IntegerScanCase{"-2147483648", ScanStatus::Ok, -2147483647 - 1},
                    IntegerScanCase{"-$80000000", ScanStatus::Ok, -2147483647 - 1},
                    IntegerScanCase{"2147483648", ScanStatus::OutOfRange, 0},
                    IntegerScanCase{"-2147483649", ScanStatus::OutOfRange, 0},
                    IntegerScanCase{"$80000000", ScanStatus::OutOfRange, 0},
                    IntegerScanCase{"$FFFFFFFF", ScanStatus::OutOfRange, 0},
                    IntegerScanCase{std::string(40, '1'), ScanStatus::OutOfRange, 0},
                    IntegerScanCase{"1.0", ScanStatus::NotANumber, 0},
                    IntegerScanCase{" 1", ScanStatus::NotANumber, 0}));

}  // namespace
