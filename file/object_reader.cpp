#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "file/number_scan.h"
#include "file/object_file.h"
#include "model/wire_object.h"

namespace {

constexpr char kCtrlZ = 26;

bool Separator(char c) { return static_cast<unsigned char>(c) <= 32; }

// The numbers after the first line: runs of codes above 32 between runs of codes 0 to 32, up
// to the end of the bytes or a Ctrl-Z between numbers. Where a damaged number stands (its line,
// counting CR LF, CR or LF as one break, and its place on that line) is worked out only when
// a box asks for it, so reading pays nothing for it.
class NumberStream {
 public:
  enum Result { Number, Ended, Beyond };

  NumberStream(std::string_view data, std::size_t pos, bool complete)
      : data_(data), pos_(pos), begin_(pos), complete_(complete) {}

  [[gnu::always_inline]] Result Next(std::string_view& token) {
    // Locals, not members, in the loops: the compiler keeps them in registers.
    const char* const data = data_.data();
    const std::size_t size = data_.size();
    std::size_t pos = pos_;
    while (pos < size && Separator(data[pos])) {
      if (data[pos++] == kCtrlZ) {
        pos_ = size;
        complete_ = true;
        return Ended;
      }
    }
    const std::size_t start = pos;
    whole_ = ScanWholePrefix(data + pos, size - pos);
    pos += whole_.length;
    while (pos < size && !Separator(data[pos])) ++pos;
    pos_ = pos;
    if (pos == size && !complete_) return Beyond;
    if (start == pos) return Ended;
    last_ = start;
    token = std::string_view(data + start, pos - start);
    return Number;
  }

  // The sign and digits at the start of the last number read; the whole number when its
  // length is the token's.
  const WholePrefix& whole() const { return whole_; }

  // The line of the last number read (the first line after the magic is line 2) and its place
  // on that line, from 1.
  void Where(int& line, int& number) const {
    line = 2;
    number = 1;
    for (std::size_t i = begin_; i < last_; ++i) {
      const char c = data_[i];
      if (c == '\r' || c == '\n') {
        if (c == '\r' && data_[i + 1] == '\n') ++i;
        ++line;
        number = 1;
      } else if (!Separator(c) && (i == begin_ || Separator(data_[i - 1]))) {
        ++number;
      }
    }
  }

 private:
  std::string_view data_;
  std::size_t pos_;
  std::size_t begin_;
  std::size_t last_ = 0;
  bool complete_;
  WholePrefix whole_;
};

// A token as it can be shown in a box: printable ASCII as it is, other bytes as \xNN, cut short.
std::string Shown(std::string_view token) {
  constexpr std::size_t kMost = 40;
  std::string out = "\"";
  for (std::size_t i = 0; i < token.size() && i < kMost; ++i) {
    const auto c = static_cast<unsigned char>(token[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c > 32 && c < 127) {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  if (token.size() > kMost) out += "...";
  return out + "\"";
}

// Which number of the file is being read; spelled out only for a box.
struct What {
  enum Kind { VertexCount, FaceCount, Coordinate, Corner } kind;
  int item = 0;  // the vertex or face number
  int part = 0;  // 0 to 2: X, Y, Z; 0 to 3: V1 to V4
};

std::string Describe(const What& what) {
  switch (what.kind) {
    case What::VertexCount:
      return "the vertex count";
    case What::FaceCount:
      return "the face count";
    case What::Coordinate:
      return std::string(1, "XYZ"[what.part]) + " of vertex " + std::to_string(what.item);
    case What::Corner:
      break;
  }
  std::string text = "V";
  text += std::to_string(what.part + 1);
  text += " of face ";
  text += std::to_string(what.item);
  return text;
}

class Reader {
 public:
  Reader(std::string_view data, std::size_t pos, bool complete) : numbers_(data, pos, complete) {}

  // Each reads the next number into `value` (0 when the data have ended) and returns false
  // with `problem` set when it cannot.
  bool Integer(const What& what, std::int64_t low, std::int64_t high, std::int64_t& value) {
    std::string_view token;
    if (!Take(token)) return false;
    value = 0;
    if (token.empty()) return true;
    std::int64_t v = 0;
    if (const WholePrefix& w = numbers_.whole();
        w.length == token.size() && w.digits >= 1 && w.digits <= 9) {
      // Nine digits always fit in 32 bits: the grammar's answer, without its general loop.
      v = w.negative ? -static_cast<std::int64_t>(w.magnitude)
                     : static_cast<std::int64_t>(w.magnitude);
    } else {
      const IntScan scan = ScanInteger(token);
      if (scan.status == ScanStatus::NotANumber)
        return Damaged(what, Shown(token) + " is not a whole number");
      if (scan.status == ScanStatus::OutOfRange)
        return Damaged(what, Shown(token) + " does not fit in 32 bits");
      v = scan.value;
    }
    if (v < low || v > high)
      return Damaged(what, std::to_string(v) + " is outside " + std::to_string(low) + " to " +
                               std::to_string(high));
    value = v;
    return true;
  }

  bool Real(const What& what, double& value) {
    std::string_view token;
    if (!Take(token)) return false;
    value = 0;
    if (token.empty()) return true;
    if (const WholePrefix& w = numbers_.whole();
        w.length == token.size() && w.digits >= 1 && w.digits <= 15) {
      // A whole number of at most 15 digits is exact as a double; -0 reads as 0.
      value = static_cast<double>(w.magnitude);
      if (w.negative && w.magnitude != 0) value = -value;
      return true;
    }
    const RealScan scan = ScanReal(token, ExponentForm::File);
    if (scan.status == ScanStatus::NotANumber)
      return Damaged(what, Shown(token) + " is not a number");
    if (scan.status == ScanStatus::OutOfRange)
      return Damaged(what, Shown(token) + " is too large for a coordinate");
    value = scan.value;
    return true;
  }

  const std::string& problem() const { return problem_; }

 private:
  // The next token, empty when the data have ended.
  [[gnu::always_inline]] bool Take(std::string_view& token) {
    token = {};
    switch (numbers_.Next(token)) {
      case NumberStream::Number:
        return true;
      case NumberStream::Ended:
        token = {};
        return true;
      case NumberStream::Beyond:
        break;
    }
    problem_ = "File KWDR data is too large to read (more than " +
               std::to_string(kObjectFileLimit >> 20) + " MiB)";
    return false;
  }

  bool Damaged(const What& what, const std::string& detail) {
    int line = 0, number = 0;
    numbers_.Where(line, number);
    problem_ = "File KWDR data is damaged: line " + std::to_string(line) + ", number " +
               std::to_string(number) + " (" + Describe(what) + "): " + detail;
    return false;
  }

  NumberStream numbers_;
  std::string problem_;
};

bool ReadNumbers(WireObject& object, Reader& in) {
  std::int64_t vertices = 0, faces = 0;
  if (!in.Integer({What::VertexCount}, 0, MaxVertices, vertices)) return false;
  object.VertexCount = static_cast<std::uint16_t>(vertices);
  if (!in.Integer({What::FaceCount}, 0, MaxFaces, faces)) return false;
  object.FaceCount = static_cast<std::uint16_t>(faces);

  for (int i = 1; i <= vertices; ++i) {
    double c[3];
    for (int k = 0; k < 3; ++k)
      if (!in.Real({What::Coordinate, i, k}, c[k])) return false;
    object.SetVertex(c[0], c[1], c[2], static_cast<std::uint16_t>(i));
  }
  for (int j = 1; j <= faces; ++j) {
    std::int64_t v[4];
    for (int k = 0; k < 4; ++k)
      if (!in.Integer({What::Corner, j, k}, 0, 65535, v[k])) return false;
    object.SetFace(static_cast<std::uint16_t>(v[0]), static_cast<std::uint16_t>(v[1]),
                   static_cast<std::uint16_t>(v[2]), static_cast<std::uint16_t>(v[3]),
                   static_cast<std::uint16_t>(j));
  }
  return true;
}

}  // namespace

constexpr std::string_view kMagic = "KWDR";

bool StartsWithMagic(std::string_view bytes) {
  // The first line ends at CR, Ctrl-Z or the end of the data and must be the magic exactly.
  return bytes.substr(0, kMagic.size()) == kMagic &&
         (bytes.size() == kMagic.size() || bytes[kMagic.size()] == '\r' ||
          bytes[kMagic.size()] == kCtrlZ);
}

ReadOutcome ReadObjectData(WireObject& object, std::string_view bytes, bool complete) {
  if (!object.Valid) return {};
  if (!StartsWithMagic(bytes)) return {false, std::string(kUnknownFormat), {}};
  std::size_t pos = kMagic.size();
  if (pos < bytes.size() && bytes[pos] == kCtrlZ) {
    pos = bytes.size();  // the data end with the first line
    complete = true;
  } else if (pos < bytes.size()) {
    ++pos;
    if (pos < bytes.size() && bytes[pos] == '\n') ++pos;
  }

  Reader in(bytes, pos, complete);
  if (ReadNumbers(object, in)) return {true, {}, {}};
  // Nothing that was read before the damage is kept.
  object.VertexCount = 0;
  object.FaceCount = 0;
  std::fill(object.Vertices.get(), object.Vertices.get() + MaxVertices, Vertex{});
  std::fill(object.Faces.get(), object.Faces.get() + MaxFaces, Face{});
  return {false, in.problem(), {}};
}
