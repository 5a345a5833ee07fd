// The reader's files: what a stream hands over read for read as a stdio stream of the same file
// does, across its buffer and past the end, and which names are opened at all.
#include "interchange/assimp/confined_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "support/scratch_dir.h"

namespace {

struct Step {
  enum Kind { kRead, kSeek } kind;
  std::size_t size;   // item size to read, or the offset
  std::size_t count;  // items to read, or the origin
};

constexpr std::size_t kBytes = 200000;  // three buffers and a part

std::string Pattern() {
  std::string bytes(kBytes, '\0');
  for (std::size_t i = 0; i < kBytes; ++i) bytes[i] = static_cast<char>((i * 7919) >> 3);
  return bytes;
}

std::size_t Back(std::size_t n) { return static_cast<std::size_t>(-static_cast<long>(n)); }

TEST(ConfinedFiles, StreamReadsAsStdioDoes) {
  const std::vector<std::vector<Step>> cases = {
      // small reads that cross the buffer's end, then one larger than the buffer
      {{Step::kRead, 1, 65530}, {Step::kRead, 4, 3}, {Step::kRead, 1, 70000}, {Step::kRead, 3, 9}},
      // seeks back from the current place into what was buffered, and before it
      {{Step::kRead, 1, 100}, {Step::kSeek, Back(50), aiOrigin_CUR}, {Step::kRead, 2, 10},
       {Step::kSeek, 70000, aiOrigin_SET}, {Step::kRead, 1, 5},
       {Step::kSeek, Back(69000), aiOrigin_CUR}, {Step::kRead, 8, 2}},
      // from the end, past it, and an item cut by the end
      {{Step::kSeek, Back(10), aiOrigin_END}, {Step::kRead, 4, 3}, {Step::kRead, 1, 1},
       {Step::kSeek, 10, aiOrigin_END}, {Step::kRead, 1, 4}, {Step::kSeek, 5, aiOrigin_SET},
       {Step::kRead, 0, 4}, {Step::kRead, 1, 0}, {Step::kRead, 1, kBytes}},
      // a place before the start is refused and the place kept
      {{Step::kRead, 1, 30}, {Step::kSeek, Back(31), aiOrigin_CUR}, {Step::kRead, 1, 3}},
  };
  ScratchDir dir;
  const std::string path = dir / "model.bin";
  const std::string bytes = Pattern();
  WriteBytes(path, bytes);
  for (std::size_t c = 0; c < cases.size(); ++c) {
    ConfinedFiles files(path);
    std::unique_ptr<Assimp::IOStream> stream(files.Open(path.c_str(), "rb"));
    ASSERT_TRUE(stream) << c;
    EXPECT_EQ(stream->FileSize(), kBytes);
    std::FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_TRUE(file);
    for (std::size_t s = 0; s < cases[c].size(); ++s) {
      const Step& step = cases[c][s];
      if (step.kind == Step::kRead) {
        std::vector<char> got(step.size * step.count + 1, 'x'), want(got);
        const std::size_t n = stream->Read(got.data(), step.size, step.count);
        const std::size_t m =
            step.size && step.count ? std::fread(want.data(), step.size, step.count, file) : 0;
        EXPECT_EQ(n, m) << c << "/" << s;
        EXPECT_EQ(std::string(got.data(), n * step.size), std::string(want.data(), m * step.size))
            << c << "/" << s;
      } else {
        const int whence = step.count == aiOrigin_SET   ? SEEK_SET
                           : step.count == aiOrigin_CUR ? SEEK_CUR
                                                        : SEEK_END;
        const bool moved = stream->Seek(step.size, static_cast<aiOrigin>(step.count)) ==
                           aiReturn_SUCCESS;
        EXPECT_EQ(moved, fseeko(file, static_cast<off_t>(step.size), whence) == 0)
            << c << "/" << s;
      }
      EXPECT_EQ(stream->Tell(), static_cast<std::size_t>(ftello(file))) << c << "/" << s;
    }
    std::fclose(file);
  }
}

TEST(ConfinedFiles, InputThroughItsLinkButNoLinkOutOfTheFolder) {
  ScratchDir outside, dir;
  WriteBytes(outside / "real.stl", "solid x\nendsolid x\n");
  ASSERT_EQ(symlink((outside / "real.stl").c_str(), (dir / "model.stl").c_str()), 0);
  WriteBytes(outside / "other.stl", "solid y\nendsolid y\n");
  ASSERT_EQ(symlink((outside / "other.stl").c_str(), (dir / "beside.stl").c_str()), 0);
  const std::string input = dir / "model.stl";
  ConfinedFiles files(input);
  std::unique_ptr<Assimp::IOStream> stream(files.Open(input.c_str(), "rb"));
  ASSERT_TRUE(stream);
  EXPECT_EQ(stream->FileSize(), 19u);
  EXPECT_TRUE(files.Exists(input.c_str()));
  EXPECT_FALSE(files.Refusal());
  EXPECT_FALSE(files.Open((dir / "beside.stl").c_str(), "rb"));
  ASSERT_TRUE(files.Refusal());
  EXPECT_EQ(*files.Refusal(), std::string(kOutsideFolder) + "beside.stl");
}

}  // namespace
