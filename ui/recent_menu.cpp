// "Последние файлы": the object files and models opened, saved or imported last, each opened
// again as the open or the import would; the desktop's recent files are told of each.
#include <algorithm>
#include <cctype>

#include "file/object_file.h"
#include "file/recent_files.h"
#include "ui/commands.h"
#include "ui/main_window.h"

namespace {

// The types the desktop knows a file by: the object file's own, else a model's by its
// extension.
std::string_view MimeTypeOf(const std::string& path) {
  if (IsObjectFile(path)) return "application/x-voxtrel-object";
  struct Known {
    std::string_view extension, type;
  };
  static constexpr Known kModels[] = {
      {".stl", "model/stl"},   {".obj", "model/obj"},           {".gltf", "model/gltf+json"},
      {".glb", "model/gltf-binary"}, {".3mf", "model/3mf"},     {".ply", "application/x-ply"},
      {".off", "application/x-off"}, {".dae", "model/vnd.collada+xml"},
  };
  std::string lower = path;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const Known& k : kModels)
    if (lower.ends_with(k.extension)) return k.type;
  return "application/octet-stream";
}

}  // namespace

void MainWindow::NoteRecent(const std::string& path) {
  NoteRecentFile(path, MimeTypeOf(path));
  ShowRecentFiles();
}

void MainWindow::ShowRecentFiles() {
  RecentShown = PresentRecentFiles();
  for (int i = 0; i <= cmRecentLast - cmRecentFirst; ++i) {
    const auto index = static_cast<std::size_t>(i);
    const bool shown = index < RecentShown.size();
    if (shown) SetMenuItemText(cmRecentFirst + i, std::to_string(i + 1) + "  " + RecentShown[index]);
    ShowMenuItem(cmRecentFirst + i, shown);
  }
}

void MainWindow::MenuOpening() { ShowRecentFiles(); }

void MainWindow::OpenRecent(std::size_t index) {
  if (index >= RecentShown.size()) return;
  const std::string path = RecentShown[index];
  OpenFile(path);
}
