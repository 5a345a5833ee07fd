// The import child's answer read back: what the child writes comes back whole, however it is
// cut on its way; anything else is one refusal with nothing kept.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "interchange/child/import_answer.h"

namespace {

ImportedMesh Square() {
  ImportedMesh mesh;
  mesh.positions = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, -2.5f}};
  mesh.corners = {0, 1, 2, 3, 0, 2, 1};
  mesh.polygonSizes = {4, 3};
  return mesh;
}

std::optional<std::string> ReadInPieces(const std::string& bytes, std::size_t piece,
                                        ImportedMesh& mesh) {
  AnswerReader reader;
  for (std::size_t at = 0; at < bytes.size(); at += piece)
    if (!reader.Take({bytes.data() + at, std::min(piece, bytes.size() - at)})) break;
  return reader.Finish(mesh);
}

// `bytes` with the u32 at `at` replaced.
std::string WithWord(std::string bytes, std::size_t at, std::uint32_t value) {
  std::memcpy(bytes.data() + at, &value, sizeof value);
  return bytes;
}

TEST(AnswerReader, GivesBackTheMeshAndTheRefusalWhateverPiecesTheyArriveIn) {
  for (const std::size_t piece : {1u, 5u, 64u, 4096u}) {
    SCOPED_TRACE(piece);
    ImportedMesh mesh;
    EXPECT_FALSE(ReadInPieces(EncodeMesh(Square()), piece, mesh));
    EXPECT_EQ(mesh.positions, Square().positions);
    EXPECT_EQ(mesh.corners, Square().corners);
    EXPECT_EQ(mesh.polygonSizes, Square().polygonSizes);
    // The importer's message becomes one line.
    EXPECT_EQ(ReadInPieces(EncodeRefusal("  Line one\r\n\tline\x01two  "), piece, mesh),
              "Line one line two");
    EXPECT_TRUE(mesh.positions.empty());
  }
  ImportedMesh mesh;
  EXPECT_FALSE(ReadInPieces(EncodeMesh(ImportedMesh{}), 7, mesh));
}

// A refusal is valid UTF-8 whatever bytes of the file it quotes: each byte that begins no
// well-formed character shows as \xNN, in the child's encoding and in what the parent reads.
TEST(AnswerReader, ARefusalIsValidUtf8WhateverBytesItHeld) {
  struct Case {
    std::string what, text, shown;
  };
  const std::vector<Case> cases = {
      {"UTF-8 kept", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"},
      {"Latin-1", "caf\xe9!", "caf\\xe9!"},
      {"stray continuation", "a\x80" "b", "a\\x80b"},
      {"overlong", "\xc0\xaf", "\\xc0\\xaf"},
      {"surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
      {"above the last character", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
      {"cut at the end", "x\xe2\x82", "x\\xe2\\x82"},
      {"bytes that are never UTF-8", "\xfe\xff", "\\xfe\\xff"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ImportedMesh mesh;
    EXPECT_EQ(ReadInPieces(EncodeRefusal(c.text), 3, mesh), c.shown);
    // A child that sends the bytes as they are.
    std::string raw = WithWord(EncodeRefusal("x"), 8, static_cast<std::uint32_t>(c.text.size()));
    raw.replace(12, std::string::npos, c.text);
    EXPECT_EQ(ReadInPieces(raw, 3, mesh), c.shown);
  }
  // Escapes take room: the text stays within the limit, without a character cut.
  const std::string shown = AsUtf8(std::string(kMaxRefusalBytes, '\xff'));
  EXPECT_EQ(shown.size(), kMaxRefusalBytes);
  EXPECT_EQ(shown.substr(shown.size() - 4), "\\xff");
}

TEST(AnswerReader, RefusesAnythingButAWholeWellFormedAnswer) {
  const std::string good = EncodeMesh(Square());
  const std::size_t body = 20, sizes = body + 4 * 12, corners = sizes + 2 * 4;
  std::string notFinite = good;
  const float infinity = INFINITY;
  std::memcpy(notFinite.data() + body + 4, &infinity, sizeof infinity);
  std::string withLineEnd = EncodeRefusal("two lines");
  withLineEnd[withLineEnd.size() - 6] = '\n';
  const std::vector<std::string> cases = {
      "",
      good.substr(0, 19),                        // a head cut short
      good.substr(0, good.size() - 1),           // a body cut short
      good + "x",                                // more than it announced
      "VXIN" + good.substr(4),                   // not our form
      WithWord(good, 4, 3),                      // no such kind
      WithWord(good, 8, (1u << 23) + 1),         // more positions than an answer carries
      WithWord(good, 16, (1u << 25) + 1),        // more corners than an answer carries
      WithWord(good, 12, 3),                     // more polygons than the corners allow
      WithWord(good, sizes, 2),                  // a polygon of two corners
      WithWord(good, sizes, 5),                  // sizes adding up to more than the corners
      WithWord(good, corners + 8, 4),            // a corner past the positions
      notFinite,
      WithWord(EncodeRefusal("no"), 8, 0),       // an empty refusal
      WithWord(EncodeRefusal("no"), 8, 5000),    // a refusal longer than allowed
      withLineEnd,
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    ImportedMesh mesh;
    EXPECT_EQ(ReadInPieces(cases[i], 3, mesh), "the importer's answer is malformed");
    EXPECT_TRUE(mesh.positions.empty() && mesh.corners.empty() && mesh.polygonSizes.empty());
  }
}

}  // namespace
