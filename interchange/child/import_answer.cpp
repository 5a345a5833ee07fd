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

}  // namespace

std::string EncodeMesh(const ImportedMesh& mesh) {
  std::string out(kAnswerMagic, sizeof kAnswerMagic);
  Put(out, kMeshAnswer);
  Put(out, static_cast<std::uint32_t>(mesh.positions.size()));
  Put(out, static_cast<std::uint32_t>(mesh.polygonSizes.size()));
  Put(out, static_cast<std::uint32_t>(mesh.corners.size()));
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
    if (blank && (line.empty() || line.back() == ' ')) continue;
    line += blank ? ' ' : c;
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  if (line.size() > kMaxRefusalBytes) {
    std::size_t cut = kMaxRefusalBytes;
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    line.resize(cut);
  }
  if (line.empty()) line = "the file could not be read";
  std::string out(kAnswerMagic, sizeof kAnswerMagic);
  Put(out, kRefusalAnswer);
  Put(out, static_cast<std::uint32_t>(line.size()));
  return out + line;
}
