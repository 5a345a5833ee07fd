/*
 * Matches a path's extension against five fixed formats first, then the mesh formats.
 */
#include "output/export_request.h"

#include "interchange/assimp/mesh_formats.h"

std::optional<OutputKind> OutputKindFor(std::string_view path) {
  const std::string extension = LowerExtension(path);
  if (extension == "svg") return OutputKind::Svg;
  if (extension == "png") return OutputKind::Png;
  if (extension == "dxf") return OutputKind::Dxf;
  if (extension == "pdf") return OutputKind::Pdf;
  if (extension == "wox") return OutputKind::Wox;
  if (MeshFormatFor(path)) return OutputKind::Mesh;
  return std::nullopt;
}

std::string OutputExtensions() {
  // Must be kept in step by hand with the comparisons in OutputKindFor: a new fixed extension goes
  // in both.
  std::string list = ".svg, .png, .dxf, .pdf, .wox";
  for (const MeshFormat& format : MeshFormats()) list.append(", .").append(format.extension);
  return list;
}
