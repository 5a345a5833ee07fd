/*
 * Checks the text an object is written as, and what a save does to the folder around it.
 * FormatObjectFile builds the bytes in memory, and SaveObjectFile puts them at a path and shows a
 * box when it fails. The format tests compare text and read it back, while the save tests work in
 * a scratch folder and compare the file's content, its mode, the boxes shown and the names left in
 * the folder. That last check catches a temporary file that was not removed.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core_test_util.h"
#include "file_size_limit.h"
#include "file/object_file.h"
#include "model/wire_object.h"

namespace {

// Permission bits without the file type, or 0 when the file cannot be examined. A link is followed
// to its target.
mode_t ModeOf(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST(FormatTest, TheSquareIsWrittenAsItsFixture) {
  EXPECT_EQ(FormatObjectFile(Square()), ReadBytes(DataFile("square.wox")));
}

TEST(FormatTest, AnEmptyObjectIsElevenBytes) {
  WireObject o;
  o.Create();
  EXPECT_EQ(FormatObjectFile(o), std::string("KWDR\r\n0 0\r\n"));
}

struct CoordinateCase {
  double value;
  std::string written;
};

void PrintTo(const CoordinateCase& c, std::ostream* os) { *os << c.value; }

class CoordinateTest : public testing::TestWithParam<CoordinateCase> {};

// Each coordinate is truncated toward zero; a whole part of any size is written in full so it
// reads back as the same value.
TEST_P(CoordinateTest, IsWrittenAsItsWholePart) {
  WireObject o;
  o.Create();
  o.AddVertex(0, 1, -1);
  o.Vertices[0].X = GetParam().value;  // set directly: an add refuses a value not finite
  const std::string text = FormatObjectFile(o);
  EXPECT_EQ(text, "KWDR\r\n1 0\r\n" + GetParam().written + " 1 -1\r\n");
  WireObject back;
  back.Create();
  ASSERT_TRUE(ReadObjectData(back, text).ok);
  EXPECT_EQ(FormatObjectFile(back), text);
  if (std::isfinite(GetParam().value)) {
    EXPECT_EQ(back.Vertices[0].X, std::trunc(GetParam().value));
  }
}

constexpr double kInf = std::numeric_limits<double>::infinity();

// The values step over the ranges of 32-bit and 64-bit integers, where a cast to an integer would
// fail: 9223372036854775808 is 2^63, one more than a signed 64-bit integer holds. 1e300 is written
// with the exact digits of the nearest double, not as 1 and 300 zeros. -0.5 and -0.0 lose their
// sign, so "-0" is not written.
INSTANTIATE_TEST_SUITE_P(
    Cases, CoordinateTest,
    testing::Values(CoordinateCase{2.7, "2"}, CoordinateCase{-2.7, "-2"}, CoordinateCase{0.4, "0"},
                    CoordinateCase{-0.5, "0"}, CoordinateCase{-0.0, "0"}, CoordinateCase{-1, "-1"},
                    CoordinateCase{2147483647.9, "2147483647"},
                    CoordinateCase{-2147483649.5, "-2147483649"},
                    CoordinateCase{4611686018427387904.0, "4611686018427387904"},
                    CoordinateCase{9223372036854775808.0, "9223372036854775808"},
                    CoordinateCase{-1e20, "-100000000000000000000"},
                    CoordinateCase{
                        1e300,
                        "1000000000000000052504760255204420248704468581108159154915854115511802"
                        "4579889081957863713750804478640437044438328838781769425232353604305"
                        "7564479218478670698284838720092657580373783023379478809005936895323"
                        "4970799945081119038967640880074652742780142494579258788820056842838"
                        "115669472196386865459400540160"},
                    // Not finite: nothing that reads back, so 0 (no save writes it).
                    CoordinateCase{kInf, "0"}, CoordinateCase{-kInf, "0"},
                    CoordinateCase{std::numeric_limits<double>::quiet_NaN(), "0"}));

TEST(FormatTest, FacesAreWrittenAsStoredAndSlotsAboveTheCountAreLeftOut) {
  WireObject o;
  o.Create();
  o.AddVertex(2.7, -2.7, 0.4);
  o.AddFace(0, 65535, 1, 2);
  // Fills slot 2 while the count stays 1, as SetFace does below, so neither may appear in the
  // text. The corners 0 and 65535 name no vertex but are still written as they are.
  o.SetVertex(5, 5, 5, 2);
  o.SetFace(9, 9, 9, 9, 2);
  EXPECT_EQ(FormatObjectFile(o), "KWDR\r\n1 1\r\n2 -2 0\r\n0 65535 1 2\r\n");
}

class SaveTest : public testing::Test {
 protected:
  // Must be declared before path, which is built from it; members are initialized in order of
  // declaration.
  ScratchDir dir;
  ScriptedServices services;
  const std::string path = dir / "object.wox";
};

TEST_F(SaveTest, WritesTheFileAndShowsNothing) {
  EXPECT_TRUE(SaveObjectFile(Square(), path));
  EXPECT_EQ(ReadBytes(path), ReadBytes(DataFile("square.wox")));
  EXPECT_TRUE(services.boxes.empty());
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"object.wox"});
  // The process mask can only be read by setting it, so it is set to 0 and put back at once. With
  // a mask of 022 the new file should have mode 0644.
  const mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(ModeOf(path), 0666 & ~mask);
}

TEST_F(SaveTest, ReplacesAnExistingFileKeepingItsPermissions) {
  // The old content is far longer than the 11 new bytes, so a file overwritten without being
  // shortened would show a tail of x.
  WriteBytes(path, std::string(1000, 'x'));
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  WireObject empty;
  empty.Create();
  EXPECT_TRUE(SaveObjectFile(empty, path));
  EXPECT_EQ(ReadBytes(path), "KWDR\r\n0 0\r\n");
  EXPECT_EQ(ModeOf(path), 0640u);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"object.wox"});
}

TEST_F(SaveTest, ALinkIsFollowedToTheFileItNames) {
  WriteBytes(dir / "real.wox", "old");
  ASSERT_EQ(symlink("real.wox", path.c_str()), 0);
  EXPECT_TRUE(SaveObjectFile(Square(), path));
  EXPECT_EQ(ReadBytes(dir / "real.wox"), ReadBytes(DataFile("square.wox")));
  struct stat st {};
  // lstat looks at the link itself. Renaming a new file onto the link's own path would have
  // replaced it with a plain file.
  ASSERT_EQ(lstat(path.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
}

TEST_F(SaveTest, ANameNearTheSystemLimitIsSaved) {
  // 250 bytes of name, Cyrillic letters (two bytes each) included.
  std::string name;
  while (name.size() < 236) name += "деталь";
  // Each round adds 12 bytes, so the loop ends at 240 and the extension makes 244. Common file
  // systems allow 255 bytes, which leaves little room for a temporary name built by adding to this
  // one.
  name += ".wox";
  const std::string longPath = dir / name;
  EXPECT_TRUE(SaveObjectFile(Square(), longPath));
  EXPECT_TRUE(services.boxes.empty());
  EXPECT_EQ(ReadBytes(longPath), ReadBytes(DataFile("square.wox")));
  EXPECT_EQ(dir.Names(), std::vector<std::string>{name});
}

// A coordinate that is not finite has no form that reads back: nothing is written.
TEST_F(SaveTest, AnObjectWithACoordinateThatIsNotFiniteIsRefused) {
  WriteBytes(path, "old");
  WireObject o = Square();
  o.Vertices[2].Z = -std::numeric_limits<double>::infinity();
  EXPECT_FALSE(SaveObjectFile(o, path));
  EXPECT_EQ(services.boxes,
            std::vector<BoxRecord>{
                SaveBox(path, "vertex 3 has a coordinate that is not a finite number")});
  EXPECT_EQ(ReadBytes(path), "old");
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"object.wox"});
}

TEST_F(SaveTest, AnObjectThatIsNotValidWritesNothing) {
  WireObject never;
  // Saving an object without tables counts as success although no file is made, whereas loading
  // into one returns false.
  EXPECT_TRUE(SaveObjectFile(never, path));
  EXPECT_TRUE(dir.Names().empty());
  EXPECT_TRUE(services.boxes.empty());
}

TEST_F(SaveTest, TheSavedFileLoadsBack) {
  WireObject o = Square();
  o.AddVertex(-5.9, 1e6, 3);
  o.AddFace(5, 4, 3, 2);
  ASSERT_TRUE(SaveObjectFile(o, path));
  WireObject back;
  back.Create();
  ASSERT_TRUE(LoadObjectFile(back, path));
  EXPECT_EQ(FacesOf(back), FacesOf(o));
  // The fifth vertex comes back as -5, not -5.9, because a save keeps whole parts only; comparing
  // all vertices with the original would fail.
  EXPECT_EQ(back.Vertices[4], (Vertex{-5, 1e6, 3}));
}

// Real faults: what the system says is shown, and nothing is left behind.
TEST_F(SaveTest, APathThatIsAFolderIsReported) {
  ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
  EXPECT_FALSE(SaveObjectFile(Square(), path));
  // A path that ends in a slash names no file, and must give the same reason as the folder itself.
  EXPECT_FALSE(SaveObjectFile(Square(), dir.path() + "/"));
  EXPECT_EQ(services.boxes, (std::vector<BoxRecord>{SaveBox(path, "Is a directory"),
                                                    SaveBox(dir.path() + "/", "Is a directory")}));
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"object.wox"});
}

TEST_F(SaveTest, AMissingFolderIsReported) {
  const std::string inside = dir / "no-such-folder/object.wox";
  EXPECT_FALSE(SaveObjectFile(Square(), inside));
  EXPECT_EQ(services.boxes, std::vector<BoxRecord>{SaveBox(inside, "No such file or directory")});
  EXPECT_TRUE(dir.Names().empty());
}

// The system refuses bytes beyond a file size limit part-way through the write, as a full
// disk does.
TEST_F(SaveTest, AWriteThatTheSystemRefusesLeavesTheOldFile) {
  const std::string old = ReadBytes(DataFile("square.wox"));
  WriteBytes(path, old);
  const WireObject big = BeyondSmallFileLimit();
  // Makes sure that the limit is really hit. Each of the 1300 vertices takes 53 bytes, about
  // 68,900 in all against a limit of 16,384, so the refusal comes after part of the data has gone
  // out.
  ASSERT_GT(FormatObjectFile(big).size(), kSmallFileLimit);
  const bool written = SaveUnderSmallFileLimit(big, path);

  EXPECT_FALSE(written);
  EXPECT_EQ(services.boxes, std::vector<BoxRecord>{SaveBox(path, "File too large")});
  EXPECT_EQ(ReadBytes(path), old);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"object.wox"});
}

}  // namespace
