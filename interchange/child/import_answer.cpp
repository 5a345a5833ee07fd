/*
 * Builds the two kinds of import answer as byte strings: magic, kind and counts or length, then
 * the payload copied straight from memory. A refusal's text is first folded to one line, then
 * turned into valid UTF-8 within the size that the reader accepts. AsUtf8 also serves the reading
 * side, which applies it again to the text it receives.
 */
#include "interchange/child/import_answer.h"

namespace {

void Put(std::string& out, std::uint32_t value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

template <typename T>
void PutAll(std::string& out, const std::vector<T>& values) {
  if (!values.empty())
    out.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T));
}

// The length of the well-formed UTF-8 character at the start of `s`, or 0.
std::size_t CharacterLength(std::string_view s) {
  const auto at = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char c = at(0);
  std::size_t n = 0;
  // Narrowed below for four lead bytes: E0 and F0 would otherwise allow overlong forms, ED
  // surrogates, and F4 values above U+10FFFF.
  unsigned char low = 0x80, high = 0xBF;  // the second byte's range
  if (c < 0x80) return 1;
  if (c >= 0xC2 && c <= 0xDF) n = 2;
  else if (c >= 0xE0 && c <= 0xEF) n = 3, low = c == 0xE0 ? 0xA0 : 0x80, high = c == 0xED ? 0x9F : 0xBF;
  else if (c >= 0xF0 && c <= 0xF4) n = 4, low = c == 0xF0 ? 0x90 : 0x80, high = c == 0xF4 ? 0x8F : 0xBF;
  else return 0;
  // The size test comes first, as it guards the reads of the later bytes; a character cut off by
  // the end counts as malformed.
  if (s.size() < n || at(1) < low || at(1) > high) return 0;
  for (std::size_t i = 2; i < n; ++i)
    if ((at(i) & 0xC0) != 0x80) return 0;
  return n;
}

}  // namespace

std::string AsUtf8(std::string_view text, std::size_t limit) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  while (!text.empty()) {
    const std::size_t n = CharacterLength(text);
    const unsigned char c = static_cast<unsigned char>(text[0]);
    const std::string unit = n > 0 ? std::string(text.substr(0, n))
                                   : std::string{'\\', 'x', digits[c >> 4], digits[c & 15]};
    // Stops before a unit that does not fit, so neither a character nor a four-byte escape such as
    // \xff is cut in half.
    if (out.size() + unit.size() > limit) break;
    out += unit;
    text.remove_prefix(n > 0 ? n : 1);
  }
  return out;
}

std::string EncodeMesh(const ImportedMesh& mesh) {
  std::string out(kAnswerMagic, sizeof kAnswerMagic);
  Put(out, kMeshAnswer);
  Put(out, static_cast<std::uint32_t>(mesh.positions.size()));
  Put(out, static_cast<std::uint32_t>(mesh.polygonSizes.size()));
  Put(out, static_cast<std::uint32_t>(mesh.corners.size()));
  // The positions go out as raw memory, so padding in the struct would break the form.
  static_assert(sizeof(MeshPosition) == 3 * sizeof(float));
  PutAll(out, mesh.positions);
  PutAll(out, mesh.polygonSizes);
  PutAll(out, mesh.corners);
  return out;
}

std::string EncodeRefusal(std::string_view text) {
  // One line: the importer's own messages may hold line ends, tabs or any byte of the file.
  std::string line;
  for (const char c : text) {
    const bool blank = !AnswerTextByte(static_cast<unsigned char>(c)) || c == ' ';
    // Drops leading blanks and folds runs of them: a tab, a line end and a space between two words
    // become one space.
    if (blank && (line.empty() || line.back() == ' ')) continue;
    line += blank ? ' ' : c;
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  line = AsUtf8(line);
  if (line.empty()) line = "the file could not be read";
  std::string out(kAnswerMagic, sizeof kAnswerMagic);
  Put(out, kRefusalAnswer);
  Put(out, static_cast<std::uint32_t>(line.size()));
  return out + line;
}
