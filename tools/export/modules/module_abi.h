#pragma once
// What voxtrel-export and its loadable modules hand each other: plain C types and
// functions only. Each module has one entry, a function named with the version of this
// interface that returns its table; a module of another version has no such symbol and is
// refused when it is loaded.
#include <stddef.h>
#include <stdint.h>

extern "C" {

// An object as two arrays: x, y, z of each vertex, and the four corners (numbered from 1) of
// each face.
struct VoxtrelObjectData {
  int vertexCount;
  const double* xyz;         // 3 * vertexCount
  int faceCount;
  const uint16_t* corners;   // 4 * faceCount
};

// Receives bytes made by a module: a PNG, a file, or the text of a refusal.
typedef void (*VoxtrelBytesSink)(void* context, const char* bytes, size_t size);
// Receives one file of a mesh output: its path and its bytes.
typedef void (*VoxtrelFileSink)(void* context, const char* path, const char* bytes, size_t size);

// How the lines are drawn (model/line_style.h): `hidden` a HiddenLines, `sharpOnly` 0 or 1.
struct VoxtrelLineStyle {
  int hidden;
  int sharpOnly;
  double creaseDegrees;
};

// The PNG output (output/qt/). Each returns 1 after giving the PNG to `png`, or 0 after
// giving the reason to `error`.
struct VoxtrelPngModule {
  // `viewKind` is a ViewKind, `face` the face tree's selected face, `fit` 0 or 1.
  int (*renderView)(const VoxtrelObjectData* object, int viewKind, int face,
                    const VoxtrelLineStyle* lines, int fit, VoxtrelBytesSink png,
                    VoxtrelBytesSink error, void* context);
  int (*renderThumbnail)(const VoxtrelObjectData* object, int size,
                         const VoxtrelLineStyle* lines, VoxtrelBytesSink png,
                         VoxtrelBytesSink error, void* context);
};

// The 3D formats' writer (interchange/assimp/scene_export.h). `format` is a MeshFormat's extension
// ("stlb" for binary STL). Returns 1 after giving every file to `file`, the output last, or 0
// after giving the reason to `error`; the counts of faces left out are set either way.
struct VoxtrelMeshWriterModule {
  int (*write)(const VoxtrelObjectData* object, const char* path, const char* format,
               VoxtrelFileSink file, VoxtrelBytesSink error, int* facesNamingNoVertex,
               int* facesTooFewCorners, int* facesWithoutArea, void* context);
};

// The 3D formats' reader (interchange/assimp/scene_import.h), called only in the forked child that
// reads a 3D input under limits (interchange/child/import_runner.h): gives the import answer of the
// file at `path` (interchange/child/import_answer.h) to `answer`.
struct VoxtrelMeshReaderModule {
  void (*answer)(const char* path, VoxtrelBytesSink answer, void* context);
};

typedef const VoxtrelPngModule* (*VoxtrelPngEntry)(void);
typedef const VoxtrelMeshWriterModule* (*VoxtrelMeshWriterEntry)(void);
typedef const VoxtrelMeshReaderModule* (*VoxtrelMeshReaderEntry)(void);

}  // extern "C"

inline constexpr char kPngModuleFile[] = "voxtrel-export-png.so";
inline constexpr char kPngModuleEntry[] = "voxtrel_png_module_v2";
inline constexpr char kMeshWriterModuleFile[] = "voxtrel-export-mesh.so";
inline constexpr char kMeshWriterModuleEntry[] = "voxtrel_mesh_writer_module_v2";
inline constexpr char kMeshReaderModuleFile[] = "voxtrel-export-read.so";
inline constexpr char kMeshReaderModuleEntry[] = "voxtrel_mesh_reader_module_v1";
