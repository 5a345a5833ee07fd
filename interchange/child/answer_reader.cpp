// Reading the import child's answer, byte by byte as it arrives, trusting none of it.
#include <cmath>
#include <cstring>

#include "interchange/child/import_answer.h"

namespace {

constexpr std::size_t kStart = 8;  // magic and kind

// Copies the four bytes out instead of casting the pointer, as `at` need not be aligned; the
// caller makes sure that they are there.
std::uint32_t Get(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  std::memcpy(&value, bytes.data() + at, sizeof value);
  return value;
}

// Moves `at` past the n values, so consecutive calls walk the body. Nothing is checked here:
// Finish has first matched the body's length to the counts.
template <typename T>
void GetAll(const std::string& bytes, std::size_t& at, std::vector<T>& values, std::size_t n) {
  values.resize(n);
  if (n > 0) std::memcpy(values.data(), bytes.data() + at, n * sizeof(T));
  at += n * sizeof(T);
}

}  // namespace

bool AnswerReader::Check() {
  const std::uint32_t kind = Get(head_, 4);
  if (kind == kRefusalAnswer) {
    bodySize_ = Get(head_, kStart);
    return bodySize_ >= 1 && bodySize_ <= kMaxRefusalBytes;
  }
  const std::size_t positions = Get(head_, kStart), polygons = Get(head_, kStart + 4),
                    corners = Get(head_, kStart + 8);
  // A polygon takes at least three corners, so 7 corners allow 2 polygons; this bounds the polygon
  // count too, before any size is computed from it.
  if (positions > kMaxAnswerPositions || corners > kMaxAnswerCorners || polygons > corners / 3)
    return false;
  bodySize_ = positions * sizeof(MeshPosition) + (polygons + corners) * sizeof(std::uint32_t);
  return true;
}

bool AnswerReader::Take(std::span<const char> bytes) {
  std::size_t i = 0;
  while (!bad_ && !headDone_ && i < bytes.size()) {
    head_ += bytes[i++];
    // Judged once magic and kind are in, since the kind decides the head's full length: 20 bytes
    // for a mesh, 12 for a refusal.
    if (head_.size() == kStart) {
      const std::uint32_t kind = Get(head_, 4);
      bad_ = std::memcmp(head_.data(), kAnswerMagic, sizeof kAnswerMagic) != 0 ||
             (kind != kMeshAnswer && kind != kRefusalAnswer);
    } else if (head_.size() > kStart &&
               head_.size() == kStart + (Get(head_, 4) == kMeshAnswer ? 12 : 4)) {
      bad_ = !Check();
      headDone_ = true;
      if (!bad_) body_.reserve(bodySize_);
    }
  }
  if (bad_) return false;
  const std::size_t rest = bytes.size() - i;
  // The subtraction cannot wrap, as the body never grows past bodySize_. While the head is
  // incomplete, all bytes went into it and `rest` is 0.
  if (rest > bodySize_ - body_.size()) return !(bad_ = true);
  body_.append(bytes.data() + i, rest);
  return true;
}

std::optional<std::string> AnswerReader::Finish(ImportedMesh& mesh) {
  mesh = ImportedMesh{};
  if (bad_ || !headDone_ || body_.size() != bodySize_) return std::string(kMalformedAnswer);
  if (Get(head_, 4) == kRefusalAnswer) {
    for (const char c : body_)
      if (!AnswerTextByte(static_cast<unsigned char>(c))) return std::string(kMalformedAnswer);
    // The child's text is not trusted to be UTF-8 either.
    return AsUtf8(body_);
  }
  std::size_t at = 0;
  GetAll(body_, at, mesh.positions, Get(head_, kStart));
  GetAll(body_, at, mesh.polygonSizes, Get(head_, kStart + 4));
  GetAll(body_, at, mesh.corners, Get(head_, kStart + 8));
  // Frees the raw bytes before the mesh is checked, so a mesh with any content can be taken only
  // once.
  body_ = std::string();
  if (!AllFinite(mesh.positions) || !WellFormed(mesh)) {
    mesh = ImportedMesh{};
    return std::string(kMalformedAnswer);
  }
  return std::nullopt;
}
