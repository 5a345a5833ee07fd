#pragma once
// voxtrel-export's PNG output and 3D formats' writer, each a module loaded when a conversion
// first asks for it, so that the other conversions load neither Qt nor the 3D library. A
// missing module is a write failure that says which file is missing and where it was looked
// for.
#include "tools/export/export_run.h"

PngRenderer LoadedPngRenderer();
ThumbnailRenderer LoadedThumbnailRenderer();
MeshWriter LoadedMeshWriter();
