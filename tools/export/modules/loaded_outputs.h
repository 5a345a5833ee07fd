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
// Loads the writer module now: before a 3D input is read in a forked child that would load the
// 3D library again for the reader, so that the child inherits it and a conversion pays for it
// once. A module that cannot be loaded is reported when the writer is called.
void LoadMeshWriterNow();
// The import answer of the reader module (an ImportAnswerer), which it loads on the first call:
// in the forked child that reads, so that the program itself never maps the 3D library for a
// 3D input. Without the module the answer is a refusal that names it.
void LoadedMeshAnswer(const char* path, AnswerSink sink, void* context);
