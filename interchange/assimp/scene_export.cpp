#include "interchange/assimp/scene_export.h"

#include <assimp/Exporter.hpp>
#include <assimp/scene.h>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string_view>

#include "interchange/assimp/memory_files.h"
#include "interchange/assimp/mesh_scene.h"
#include "model/wire_object.h"

namespace fs = std::filesystem;

namespace {

// A fresh folder among the system's temporary files, removed with its content at the end.
class TempFolder {
 public:
  TempFolder() {
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "voxtrel-export-XXXXXX").string();
    if (!ec && mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  std::string bytes(in ? static_cast<std::size_t>(in.tellg()) : 0, '\0');
  in.seekg(0);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

std::optional<std::string> WriterFailure(const Assimp::Exporter& exporter) {
  return std::string(*exporter.GetErrorString() ? exporter.GetErrorString()
                                                : "the writer gave no reason");
}

// The 3MF writer opens its archive itself, past any IO handler.
bool WritesThroughHandler(const MeshFormat& format) { return format.exporterId != "3mf"; }

// The exporter writes the output, and whatever it refers to, into memory; the caller then
// puts the files in place whole.
std::optional<std::string> ExportToMemory(const aiScene& scene, const std::string& path,
                                          const MeshFormat& format, MeshExport& report) {
  const auto contents = std::make_shared<MemoryFiles::Contents>();
  Assimp::Exporter exporter;
  exporter.SetIOHandler(new MemoryFiles(contents));
  if (exporter.Export(&scene, std::string(format.exporterId), path) != aiReturn_SUCCESS)
    return WriterFailure(exporter);
  const auto output = contents->find(path);
  if (output == contents->end()) return std::string("the writer made no file");
  for (auto& [name, bytes] : *contents)
    if (name != path) report.files.push_back({name, std::move(bytes)});
  std::string bytes = std::move(output->second);
  if (format.finish) bytes = format.finish(bytes);
  report.files.push_back({path, std::move(bytes)});
  return std::nullopt;
}

// The same through a folder of its own among the temporary files, for a writer that opens its
// files itself.
std::optional<std::string> ExportThroughFolder(const aiScene& scene, const std::string& path,
                                               const MeshFormat& format, MeshExport& report) {
  TempFolder folder;
  if (folder.path().empty()) return std::string("no temporary folder could be made");
  const fs::path target(path);
  const fs::path name = target.filename();
  Assimp::Exporter exporter;
  const std::string id(format.exporterId);
  if (exporter.Export(&scene, id, (fs::path(folder.path()) / name).string()) != aiReturn_SUCCESS)
    return WriterFailure(exporter);
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder.path(), ec)) {
    if (entry.path().filename() == name) continue;
    report.files.push_back({(target.parent_path() / entry.path().filename()).string(),
                            ReadWhole(entry.path())});
  }
  std::string bytes = ReadWhole(fs::path(folder.path()) / name);
  if (format.finish) bytes = format.finish(bytes);
  report.files.push_back({path, std::move(bytes)});
  if (ec) return ec.message();
  return std::nullopt;
}

}  // namespace

MeshExport ExportMesh(const WireObject& object, const std::string& path, const MeshFormat& format) {
  MeshExport report;
  if (!object.Valid) {
    report.error = "there is no object";
    return report;
  }
  // The exporters keep their own exceptions; this only makes sure none reaches the caller.
  try {
    const ScenePtr scene = MeshScene(object, format, report);
    // The writers refuse a mesh without faces, most of them without saying why.
    if (scene->mMeshes[0]->mNumFaces == 0)
      report.error = std::string("the object has no face to write");
    else
      report.error = WritesThroughHandler(format) ? ExportToMemory(*scene, path, format, report)
                                                  : ExportThroughFolder(*scene, path, format, report);
  } catch (const std::exception& e) {
    report.error = std::string(e.what());
  } catch (...) {
    report.error = std::string("the file could not be made");
  }
  if (report.error) report.files.clear();
  return report;
}
