// The reader takes plain whole numbers in one pass and every other form through the number
// grammar; either way a number must read exactly as the grammar reads it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core_test_util.h"
#include "file/number_scan.h"
#include "file/object_file.h"
#include "model/wire_object.h"

namespace {

// Forms at the edges of the one-pass reading: signs, zero, digit counts around 9 and 15,
// numbers that only start like a whole number.
const char* const kForms[] = {
    "0",          "-0",          "+0",          "7",           "+7",         "-7",
    "123456789",  "-123456789",  "1234567890",  "-2147483648", "2147483647", "2147483648",
    "999999999999999",           "-999999999999999",           "9999999999999999",
    "12345678901234567890",      "007",         "-", "+", "12x", "1.5", "-.5", "1e3",
    "$1F",        "-$1F",        "+-1"};

std::string FileWith(const std::string& counts, const std::string& numbers) {
  return "KWDR\r\n" + counts + "\r\n" + numbers + "\r\n";
}

TEST(NumberFormsTest, CoordinatesReadAsTheGrammarReadsThem) {
  for (const char* form : kForms) {
    SCOPED_TRACE(form);
    const RealScan scan = ScanReal(form, ExponentForm::File);
    WireObject object;
    object.Create();
    const ReadOutcome outcome = ReadObjectData(object, FileWith("1 0", std::string(form) + " 1 2"));
    ASSERT_EQ(outcome.ok, scan.status == ScanStatus::Ok) << outcome.message;
    if (!outcome.ok) continue;
    EXPECT_EQ(object.Vertices[0].X, scan.value);
    EXPECT_EQ(std::signbit(object.Vertices[0].X), std::signbit(scan.value));
  }
}

TEST(NumberFormsTest, CornersReadAsTheGrammarReadsThem) {
  for (const char* form : kForms) {
    SCOPED_TRACE(form);
    const IntScan scan = ScanInteger(form);
    const bool fits = scan.status == ScanStatus::Ok && scan.value >= 0 && scan.value <= 65535;
    WireObject object;
    object.Create();
    const ReadOutcome outcome =
        ReadObjectData(object, FileWith("0 1", "1 2 3 " + std::string(form)));
    ASSERT_EQ(outcome.ok, fits) << outcome.message;
    if (fits) {
      EXPECT_EQ(object.Faces[0].V4, scan.value);
    }
  }
}

TEST(NumberFormsTest, WholePrefixStopsAtTheFirstOtherCharacter) {
  const std::string text = "-1234.5";
  const WholePrefix w = ScanWholePrefix(text.data(), text.size());
  EXPECT_EQ(w.length, 5u);
  EXPECT_EQ(w.digits, 4u);
  EXPECT_TRUE(w.negative);
  EXPECT_EQ(w.magnitude, 1234u);
}

}  // namespace
