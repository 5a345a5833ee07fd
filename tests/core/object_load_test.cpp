/*
 * Checks how object files are read, from fixture files, from byte strings written to a scratch
 * folder, and from strings handed straight to the reader. LoadObjectFile opens a path and reports
 * a failure in a message box, while ReadObjectData parses bytes and only returns an outcome with a
 * message. The tables pair each input with the expected vertices, faces and box; the single tests
 * after them cover what a failed read leaves in the object. The last test cuts a valid file at
 * every length and compares the result with a second, simple parser.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "core_test_util.h"
#include "file/object_file.h"
#include "model/wire_object.h"

namespace {

const std::vector<Vertex> kSquare = {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}};

// Files that load as the format says, with no box.
struct GoodFileCase {
  // Name inside the test data folder; the part before the dot also becomes the test's name.
  const char* file;
  std::vector<Vertex> vertices;
  std::vector<Face> faces;
};

// GoogleTest finds this overload by the argument's type and prints the file name for a parameter,
// instead of a dump of its bytes.
void PrintTo(const GoodFileCase& c, std::ostream* os) { *os << c.file; }

class GoodFileTest : public testing::TestWithParam<GoodFileCase> {};

TEST_P(GoodFileTest, Loads) {
  ScriptedServices services;
  WireObject object;
  object.Create();
  EXPECT_TRUE(LoadObjectFile(object, DataFile(GetParam().file)));
  EXPECT_EQ(VerticesOf(object), GetParam().vertices);
  EXPECT_EQ(FacesOf(object), GetParam().faces);
  EXPECT_TRUE(services.boxes.empty());
}

// The five square files must all give the same object. In the face lists, {{}, {}} means two
// default faces and {{}} means one, while {} is an empty list; short.wox and ctrl-z.wox therefore
// expect faces whose numbers are missing from the data.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, GoodFileTest,
    testing::Values(GoodFileCase{"square.wox", kSquare, {{1, 2, 3, 4}}},
                    GoodFileCase{"square-cr.wox", kSquare, {{1, 2, 3, 4}}},
                    GoodFileCase{"square-one-line.wox", kSquare, {{1, 2, 3, 4}}},
                    GoodFileCase{"square-loose.wox", kSquare, {{1, 2, 3, 4}}},
                    GoodFileCase{"square-trailing.wox", kSquare, {{1, 2, 3, 4}}},
                    GoodFileCase{"empty.wox", {}, {}}, GoodFileCase{"magic-only.wox", {}, {}},
                    GoodFileCase{
                        "reals.wox", {{12, -3.5, 0.25}, {7, 1000, 0.025}, {4, 150, 0}}, {}},
                    GoodFileCase{"short.wox", {{1, 2, 3}, {4, 5, 0}, {0, 0, 0}}, {{}, {}}},
                    GoodFileCase{"ctrl-z.wox", {{1, 2, 3}, {4, 0, 0}}, {{}}}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores in a parameter's name, so the dash
      // and the extension are dropped: "square-cr.wox" becomes "squarecr". Names must stay unique
      // after this, so a new "squarecr.wox" would clash with it.
      std::string name;
      for (const char* p = info.param.file; *p && *p != '.'; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
      // The cast in the loop above matters because std::isalnum is undefined for a negative char.
      return name;
    });

// Fixtures that are refused with one box, leaving the object empty.
struct RefusedFileCase {
  const char* file;
  const char* box;
};

class RefusedFileTest : public testing::TestWithParam<RefusedFileCase> {};

TEST_P(RefusedFileTest, ShowsOneBox) {
  ScriptedServices services;
  WireObject object;
  object.Create();
  EXPECT_FALSE(LoadObjectFile(object, DataFile(GetParam().file)));
  // The counts are checked as well as the result, since a refused count or corner must not leave a
  // partly filled object in use.
  EXPECT_EQ(object.VertexCount, 0);
  EXPECT_EQ(object.FaceCount, 0);
  EXPECT_EQ(services.boxes, std::vector<BoxRecord>{LoadBox(GetParam().box)});
}

// Both range cases sit one step past the limit: 1301 against 1300, and 65536 against 65535. The
// second would wrap to 0 if it were stored in 16 bits before the check.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, RefusedFileTest,
    testing::Values(
        RefusedFileCase{"square-lf.wox", "File KWDR data has unknown format"},
        RefusedFileCase{"count-too-large.wox",
                        "File KWDR data is damaged: line 2, number 1 (the vertex count): 1301 "
                        "is outside 0 to 1300"},
        RefusedFileCase{"face-number-too-large.wox",
                        "File KWDR data is damaged: line 4, number 3 (V3 of face 1): 65536 is "
                        "outside 0 to 65535"}));

// Bytes given as a file: what loads, and the one box of a refused file.
struct BytesCase {
  // Used unchanged as the test's name, so it must be unique and hold no blanks or dashes.
  const char* name;
  std::string bytes;
  std::vector<Vertex> vertices;
  std::vector<Face> faces;
  std::string box;  // empty: loads without a box
};

void PrintTo(const BytesCase& c, std::ostream* os) { *os << c.name; }

class BytesTest : public testing::TestWithParam<BytesCase> {};

// An empty box text stands for success, so the one field decides both the expected return value
// and whether a box may appear. The bytes go through a real file, which puts the opening and
// reading steps under test along with the parser.
TEST_P(BytesTest, LoadsOrRefusesWithOneBox) {
  const BytesCase& c = GetParam();
  ScratchDir dir;
  WriteBytes(dir / "f.wox", c.bytes);
  ScriptedServices services;
  WireObject object;
  object.Create();
  EXPECT_EQ(LoadObjectFile(object, dir / "f.wox"), c.box.empty());
  EXPECT_EQ(VerticesOf(object), c.vertices);
  EXPECT_EQ(FacesOf(object), c.faces);
  if (c.box.empty()) {
    EXPECT_TRUE(services.boxes.empty());
  } else {
    EXPECT_EQ(services.boxes, std::vector<BoxRecord>{LoadBox(c.box)});
  }
}

const std::string kUnknown = "File KWDR data has unknown format";
// Prefix of every damage message; what follows names the line, the number's place on that line,
// and its role.
const std::string kDamaged = "File KWDR data is damaged: ";

INSTANTIATE_TEST_SUITE_P(
    Cases, BytesTest,
    testing::Values(
        BytesCase{"Lowercase", "kwdr\r\n0 0\r\n", {}, {}, kUnknown},
        BytesCase{"BlankAfterMagic", "KWDR \r\n0 0\r\n", {}, {}, kUnknown},
        BytesCase{"BlankBeforeMagic", " KWDR\r\n0 0\r\n", {}, {}, kUnknown},
        BytesCase{"EmptyFirstLine", "\r\nKWDR\r\n0 0\r\n", {}, {}, kUnknown},
        BytesCase{"EmptyFile", "", {}, {}, kUnknown},
        BytesCase{
            "LongFirstLine", "KWDR" + std::string(296, 'x') + "\r\n0 0\r\n", {}, {}, kUnknown},
        BytesCase{"NulInMagic", std::string("KW\0DR\r\n0 0\r\n", 12), {}, {}, kUnknown},
        BytesCase{"MagicEndsAtCtrlZ",
                  "KWDR\x1a"
                  "1 0 1 2 3",
                  {},
                  {},
                  ""},
        BytesCase{"CtrlZEndsAToken",
                  "KWDR\r\n1 0 12\x1a"
                  "3 4",
                  {{12, 0, 0}},
                  {},
                  ""},
        BytesCase{"NulsSeparate",
                  std::string("KWDR\r\n1\0"
                              "0\0\0"
                              "5 6 7",
                              16),
                  {{5, 6, 7}},
                  {},
                  ""},
        BytesCase{"HexCounts",
                  "KWDR\r\n$1 $1\r\n1 2 3\r\n$1 -0 +1 $FFFF\r\n",
                  {{1, 2, 3}},
                  {{1, 0, 1, 65535}},
                  ""},
        BytesCase{"FortyDigitCoordinate",
                  "KWDR\r\n1 0\r\n" + std::string(40, '9') + " 0 0\r\n",
                  {{1e40, 0, 0}},
                  {},
                  ""},
        BytesCase{"FullCounts", "KWDR\r\n1300 1300\r\n", std::vector<Vertex>(1300),
                  std::vector<Face>(1300), ""},
        BytesCase{"VertexCountMinus1",
                  "KWDR\r\n-1 0\r\n",
                  {},
                  {},
                  kDamaged + "line 2, number 1 (the vertex count): -1 is outside 0 to 1300"},
        BytesCase{"FaceCount1301",
                  "KWDR\r\n0\r\n1301\r\n",
                  {},
                  {},
                  kDamaged + "line 3, number 1 (the face count): 1301 is outside 0 to 1300"},
        BytesCase{"FaceNumberMinus1",
                  "KWDR\r\n0 2\r\n1 1 1 1\r\n1 1 1 -1\r\n",
                  {},
                  {},
                  kDamaged + "line 4, number 4 (V4 of face 2): -1 is outside 0 to 65535"},
        BytesCase{"FortyDigitCount",
                  "KWDR\r\n" + std::string(40, '1') + " 0\r\n",
                  {},
                  {},
                  kDamaged + "line 2, number 1 (the vertex count): \"" + std::string(40, '1') +
                      "\" does not fit in 32 bits"},
        BytesCase{"LongTokenIsCut",
                  "KWDR\r\n0 " + std::string(41, '7') + "x\r\n",
                  {},
                  {},
                  kDamaged + "line 2, number 2 (the face count): \"" + std::string(40, '7') +
                      "...\" is not a whole number"},
        BytesCase{"RealCount",
                  "KWDR\r\n1.5 0\r\n",
                  {},
                  {},
                  kDamaged + "line 2, number 1 (the vertex count): \"1.5\" is not a whole number"},
        BytesCase{"BadCoordinate",
                  "KWDR\r\n2 0\r\n1 2 3\r\n4 1x 6\r\n",
                  {},
                  {},
                  kDamaged + "line 4, number 2 (Y of vertex 2): \"1x\" is not a number"},
        BytesCase{
            "HugeCoordinate",
            "KWDR\r\n1 0\r\n1 2 1e400\r\n",
            {},
            {},
            kDamaged + "line 3, number 3 (Z of vertex 1): \"1e400\" is too large for a coordinate"},
        BytesCase{
            "OtherBytesAreShownInHex",
            "KWDR\r\n1 0\r\n\xd0\xb9\x7f\"\\ 0 0\r\n",
            {},
            {},
            kDamaged +
                "line 3, number 1 (X of vertex 1): \"\\xD0\\xB9\\x7F\\\"\\\\\" is not a number"},
        BytesCase{"CrOnlyLinesAreCounted",
                  "KWDR\r0 1\r1 2 3 x\r",
                  {},
                  {},
                  kDamaged + "line 3, number 4 (V4 of face 1): \"x\" is not a whole number"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LoadFailureTest, AFileThatCannotBeOpenedIsNotFound) {
  ScratchDir dir;
  ScriptedServices services;
  WireObject object;
  object.Create();
  EXPECT_FALSE(LoadObjectFile(object, dir / "missing.wox"));
  EXPECT_FALSE(LoadObjectFile(object, dir.path()));  // a folder
  EXPECT_FALSE(LoadObjectFile(object, ""));
  // The missing file, the folder and the empty path each give the same box, in that order.
  EXPECT_EQ(services.boxes, std::vector<BoxRecord>(3, LoadBox("File KWDR data not found")));
  EXPECT_EQ(object.VertexCount, 0);
}

// Two whole vertices come before the bad corner "x", yet the counts and both vertex slots must be
// zero afterwards. The slots are checked because a drawing can reach slots above the count.
TEST(LoadFailureTest, DamagedDataLeaveNothingThatWasRead) {
  ScriptedServices services;
  WireObject object;
  object.Create();
  const ReadOutcome outcome = ReadObjectData(object, "KWDR\r\n2 1\r\n1 2 3\r\n4 5 6\r\n1 2 x 4");
  EXPECT_FALSE(outcome.ok);
  EXPECT_EQ(object.VertexCount, 0);
  EXPECT_EQ(object.FaceCount, 0);
  EXPECT_EQ(object.Vertices[0], Vertex{});
  EXPECT_EQ(object.Vertices[1], Vertex{});
  EXPECT_TRUE(services.boxes.empty());  // the box is the caller's
}

// The magic is checked before the object is touched, so the vertex survives. This differs from
// damage found after the magic, which leaves the object empty.
TEST(LoadFailureTest, AWrongMagicLeavesTheObjectAsItWas) {
  WireObject object;
  object.Create();
  object.AddVertex(1, 2, 3);
  EXPECT_FALSE(ReadObjectData(object, "KWDX\r\n0 0\r\n").ok);
  EXPECT_EQ(VerticesOf(object), std::vector<Vertex>{(Vertex{1, 2, 3})});
}

// Without Create the load fails silently: it returns false, shows no box and does not make the
// object valid.
TEST(LoadFailureTest, AnObjectThatIsNotValidIsNotRead) {
  ScriptedServices services;
  WireObject object;
  EXPECT_FALSE(LoadObjectFile(object, DataFile("square.wox")));
  EXPECT_EQ(object.VertexCount, 0);
  EXPECT_FALSE(object.Valid);
  EXPECT_TRUE(services.boxes.empty());
}

// The false argument says that more data follows the string. In "1 2 3" the last 3 might be the
// first digit of 35, so it is refused; the blank in "1 2 3 " proves that the number is complete.
TEST(LoadFailureTest, DataThatGoOnBeyondTheLimitAreRefused) {
  WireObject object;
  object.Create();
  // Only the start of a longer file: a number that runs to the cut cannot be read.
  const ReadOutcome cut = ReadObjectData(object, "KWDR\r\n1 0\r\n1 2 3", false);
  EXPECT_FALSE(cut.ok);
  EXPECT_EQ(cut.message, "File KWDR data is too large to read (more than 64 MiB)");
  // Numbers complete before the cut are enough.
  EXPECT_TRUE(ReadObjectData(object, "KWDR\r\n1 0\r\n1 2 3 ", false).ok);
  EXPECT_EQ(VerticesOf(object), std::vector<Vertex>{(Vertex{1, 2, 3})});
}

// Every prefix of a valid file loads as the format says: the numbers that are there, cut
// where the file ends, and 0 for every number that is missing.
TEST(TruncatedFileTest, EveryPrefixOfTheSquareLoads) {
  const std::string whole = ReadBytes(DataFile("square.wox"));
  ASSERT_EQ(whole.size(), 56u);
  for (std::size_t size = 0; size <= whole.size(); ++size) {
    const std::string bytes = whole.substr(0, size);
    ScriptedServices services;
    WireObject object;
    object.Create();
    const ReadOutcome outcome = ReadObjectData(object, bytes);
    // Fewer than 4 bytes cannot hold KWDR. From 4 on the load succeeds, even when the line end
    // after the magic is cut off.
    if (size < 4) {
      EXPECT_FALSE(outcome.ok) << size;
      continue;
    }
    ASSERT_TRUE(outcome.ok) << size << ": " << outcome.message;
    std::vector<int> numbers;
    // Skips the 6 bytes of KWDR and its line end. Stream extraction treats CR as white space, so
    // it splits the rest as the reader should.
    std::istringstream in(size > 6 ? bytes.substr(6) : std::string());
    for (int n; in >> n;) numbers.push_back(n);
    // 2 counts, 12 coordinates and 4 corners make 18 numbers, and the missing ones become 0. At 20
    // bytes the text ends in "10", the start of the second vertex's 100, so that vertex is
    // expected as (10, 0, 0).
    numbers.resize(2 + 4 * 3 + 4, 0);
    ASSERT_EQ(object.VertexCount, numbers[0]) << size;
    ASSERT_EQ(object.FaceCount, numbers[1]) << size;
    // Vertex i starts at index 2 + 3 * i: the fourth one uses 11 to 13, which leaves 14 to 17 for
    // the face.
    for (int i = 0; i < object.VertexCount; ++i)
      EXPECT_EQ(object.Vertices[i],
                (Vertex(numbers[2 + 3 * i], numbers[3 + 3 * i], numbers[4 + 3 * i])))
          << size << " vertex " << i + 1;
    // The face count is 0 until the prefix reaches 9 bytes, "KWDR", the line end and "4 1".
    if (object.FaceCount == 1) {
      EXPECT_EQ(object.Faces[0], (Face(numbers[14], numbers[15], numbers[16], numbers[17])))
          << size;
    }
  }
}

}  // namespace
