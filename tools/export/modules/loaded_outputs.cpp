/*
 * Turns the C tables of the loaded modules into the exporter's own renderers, mesh writer and
 * import answer. For an output, the table comes from Load, the object goes over as plain arrays,
 * and sinks copy what the module makes into an Answer on the stack; that Answer and the module's
 * return value then decide the result. The 3D reader instead answers straight into the caller's
 * sink.
 */
#include "tools/export/modules/loaded_outputs.h"

#include <new>

#include "interchange/child/import_answer.h"
#include "interchange/assimp/mesh_formats.h"
#include "tools/export/modules/module_abi.h"
#include "tools/export/modules/module_loader.h"
#include "tools/export/modules/object_data.h"

namespace {

// What a module call gives back through its sinks.
struct Answer {
  std::string bytes;
  std::string error;
  std::vector<ExportedFile> files;
  bool outOfMemory = false;
};

// `into` is one of `answer`'s own strings. A failed allocation becomes a flag here instead of an
// exception that would unwind through the module calling the sink.
void Keep(std::string& into, Answer& answer, const char* bytes, std::size_t size) {
  try {
    into.assign(bytes, size);
  } catch (const std::bad_alloc&) {
    answer.outOfMemory = true;
  }
}

void TakeBytes(void* context, const char* bytes, std::size_t size) {
  auto& answer = *static_cast<Answer*>(context);
  Keep(answer.bytes, answer, bytes, size);
}

void TakeError(void* context, const char* bytes, std::size_t size) {
  auto& answer = *static_cast<Answer*>(context);
  Keep(answer.error, answer, bytes, size);
}

void TakeFile(void* context, const char* path, const char* bytes, std::size_t size) {
  auto& answer = *static_cast<Answer*>(context);
  try {
    // Path and bytes belong to the module, which frees them when its call ends, so both are
    // copied.
    answer.files.push_back({path, std::string(bytes, size)});
  } catch (const std::bad_alloc&) {
    answer.outOfMemory = true;
  }
}

const char kNoMemory[] = "not enough memory for the output";

RasterResult Raster(int ok, Answer& answer) {
  // Tested first because the module does not learn that a sink failed: it still returns 1, and
  // without this test the result would be a success with an empty picture.
  if (answer.outOfMemory) return RasterResult{false, {}, kNoMemory};
  if (!ok) return RasterResult{false, {}, std::move(answer.error)};
  return RasterResult{true, std::move(answer.bytes), {}};
}

// The module's table, loaded on the first call; null with the reason when it cannot be.
template <typename Module, typename Entry>
const Module* Load(const char* file, const char* entry, const char* what, std::string& error) {
  // Each pair of Module and Entry has its own two statics, so `file` and `entry` count only on the
  // first call. A failed load is not tried again; later calls repeat the first reason.
  static std::string failure;
  static const Module* module = [&]() -> const Module* {
    void* function = LoadModuleEntry(file, entry, failure);
    if (!function) return nullptr;
    const Module* table = reinterpret_cast<Entry>(function)();
    if (!table) failure = std::string(file) + " gives no " + what;
    return table;
  }();
  if (!module) error = std::string("the ") + what + " is not available: " + failure;
  return module;
}

const VoxtrelPngModule* PngModule(std::string& error) {
  return Load<VoxtrelPngModule, VoxtrelPngEntry>(kPngModuleFile, kPngModuleEntry, "PNG output",
                                                 error);
}

// Flattens the style to C types; StyleFrom in the PNG module turns it back and checks `hidden`.
VoxtrelLineStyle TableOf(const LineStyle& lines) {
  return VoxtrelLineStyle{static_cast<int>(lines.hidden), lines.sharpOnly ? 1 : 0,
                          lines.creaseDegrees};
}

const VoxtrelMeshWriterModule* WriterModule(std::string& error) {
  return Load<VoxtrelMeshWriterModule, VoxtrelMeshWriterEntry>(
      kMeshWriterModuleFile, kMeshWriterModuleEntry, "3D formats' writer", error);
}

const VoxtrelMeshReaderModule* ReaderModule(std::string& error) {
  return Load<VoxtrelMeshReaderModule, VoxtrelMeshReaderEntry>(
      kMeshReaderModuleFile, kMeshReaderModuleEntry, "3D formats' reader", error);
}

}  // namespace

void LoadMeshWriterNow() {
  std::string error;
  // The reader is tried only once the writer is there. `error` can be dropped, since Load keeps
  // the reason and gives it again at the next call.
  if (WriterModule(error)) ReaderModule(error);
}

PngRenderer LoadedPngRenderer() {
  return [](const WireObject& object, const ViewChoice& view, bool fit) {
    std::string error;
    const VoxtrelPngModule* module = PngModule(error);
    if (!module) return RasterResult{false, {}, error};
    const ObjectArrays arrays(object);
    Answer answer;
    const VoxtrelLineStyle lines = TableOf(view.lines);
    const int ok = module->renderView(&arrays.Data(), static_cast<int>(view.kind), view.face,
                                      &lines, fit ? 1 : 0, TakeBytes, TakeError, &answer);
    return Raster(ok, answer);
  };
}

ThumbnailRenderer LoadedThumbnailRenderer() {
  return [](const WireObject& object, int size, const LineStyle& style) {
    std::string error;
    const VoxtrelPngModule* module = PngModule(error);
    if (!module) return RasterResult{false, {}, error};
    const ObjectArrays arrays(object);
    Answer answer;
    const VoxtrelLineStyle lines = TableOf(style);
    const int ok = module->renderThumbnail(&arrays.Data(), size, &lines, TakeBytes, TakeError,
                                           &answer);
    return Raster(ok, answer);
  };
}

MeshWriter LoadedMeshWriter() {
  return [](const WireObject& object, const std::string& path, const MeshFormat& format) {
    MeshExport report;
    std::string error;
    const auto* module = WriterModule(error);
    if (!module) {
      report.error = error;
      return report;
    }
    const ObjectArrays arrays(object);
    const std::string formatName(format.extension);
    Answer answer;
    // The counts are written directly into `report`, so they reach the caller beside an error from
    // the export too.
    const int ok = module->write(&arrays.Data(), path.c_str(), formatName.c_str(), TakeFile,
                                 TakeError, &report.facesNamingNoVertex,
                                 &report.facesTooFewCorners, &report.facesWithoutArea, &answer);
    // If the second of two files could not be kept, `answer.files` holds one and `ok` is still 1,
    // so the flag is tested before either is used.
    if (answer.outOfMemory)
      report.error = kNoMemory;
    else if (!ok)
      report.error = std::move(answer.error);
    else
      report.files = std::move(answer.files);
    return report;
  };
}

void LoadedMeshAnswer(const char* path, AnswerSink sink, void* context) {
  std::string error;
  if (const auto* module = ReaderModule(error)) return module->answer(path, sink, context);
  const std::string refusal = EncodeRefusal(error);
  sink(context, refusal.data(), refusal.size());
}
