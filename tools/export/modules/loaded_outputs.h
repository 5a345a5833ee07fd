#pragma once
// voxtrel-export's PNG output, 3D formats' writer and reader, each a module loaded when a
// conversion first asks for it, so that the other conversions load neither Qt nor the 3D
// library. A missing module is a failure that says which file is missing and where it was
// looked for.
#include "interchange/child/import_child.h"
#include "output/export_write.h"

PngRenderer LoadedPngRenderer();
ThumbnailRenderer LoadedThumbnailRenderer();
MeshWriter LoadedMeshWriter();
// Loads the writer module now, and the reader module beside it: before a 3D input is read in a
// forked child that would otherwise load the 3D library again, and the reader, so that the
// child inherits both and a conversion pays for them once. A module that cannot be loaded is
// reported when it is called.
void LoadMeshWriterNow();
// The import answer of the reader module (an ImportAnswerer), which it loads on the first call
// unless LoadMeshWriterNow did: in the forked child that reads, so that the program itself maps
// the 3D library for a 3D input only when it writes a 3D format. Without the module the answer
// is a refusal that names it.
void LoadedMeshAnswer(const char* path, AnswerSink sink, void* context);
