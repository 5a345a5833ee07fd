#pragma once
// The importer's answer, sent by the import child on its standard output: a small binary form
// of our own, in this machine's byte order (parent and child are one build).
//   "VXIM", kind (u32): 1 a mesh, 2 a refusal
//   mesh:    position count, polygon count, corner count (u32 each); the positions as three
//            f32 each, the polygon sizes (u32), the corners (u32, 0-based)
//   refusal: text length (u32), the text: one line, without the path
// The reader takes it as untrusted bytes: every count is checked against the limits below
// before anything is allocated, and an answer that is short, long or not well formed is a
// refusal of its own.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "interchange/passes/imported_mesh.h"

inline constexpr std::size_t kMaxAnswerPositions = std::size_t{1} << 23;
inline constexpr std::size_t kMaxAnswerCorners = std::size_t{1} << 25;
inline constexpr std::size_t kMaxRefusalBytes = 4096;

inline constexpr std::string_view kNotFiniteRefusal =
    "the model has a vertex whose coordinates are not all finite numbers";
inline constexpr std::string_view kMalformedAnswer = "the importer's answer is malformed";

// The import program's exit status when it ran out of memory under its limit.
inline constexpr int kImporterOutOfMemory = 3;

// The form's fixed parts, for its writer and its reader.
inline constexpr char kAnswerMagic[4] = {'V', 'X', 'I', 'M'};
enum : std::uint32_t { kMeshAnswer = 1, kRefusalAnswer = 2 };
inline constexpr bool AnswerTextByte(unsigned char c) { return c >= 0x20 && c != 0x7f; }

// `text` as valid UTF-8 of at most `limit` bytes, whole characters only: each byte that begins
// no well-formed character (a file's own bytes in a message, in any encoding) is shown as \xNN.
std::string AsUtf8(std::string_view text, std::size_t limit = kMaxRefusalBytes);

std::string EncodeMesh(const ImportedMesh& mesh);
std::string EncodeRefusal(std::string_view text);

class AnswerReader {
 public:
  // Takes the next bytes of the answer. False as soon as the bytes so far cannot begin a good
  // answer, or go beyond its end: reading can stop there.
  bool Take(std::span<const char> bytes);
  // Whether the bytes so far are a whole answer, neither short nor long.
  bool Whole() const { return headDone_ && !bad_ && body_.size() == bodySize_; }
  // After the last byte: nullopt with the mesh in `mesh`, or the refusal (the child's own, or
  // kMalformedAnswer) with `mesh` empty.
  std::optional<std::string> Finish(ImportedMesh& mesh);

 private:
  bool Check();  // once the head is complete: whether its counts are within the limits
  std::string head_, body_;
  std::size_t bodySize_ = 0;
  bool headDone_ = false, bad_ = false;
};
