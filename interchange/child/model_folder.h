#pragma once
// The folder a model's own files are read from: the input's folder, as the system names it.
#include <string>

struct ModelFolder {
  std::string named;     // the input's folder as given, "" for a bare name, else ending in '/'
  std::string resolved;  // that folder with every link followed, ending in '/'; "" if it is gone
  std::string input;     // the input with every link followed; "" if it is gone
};

ModelFolder FolderOfModel(const std::string& input);

// `path` with "." and ".." taken away and slashes single, without following links; a relative
// path is taken from the working folder.
std::string LexicalPath(const std::string& path);

// Whether `path` is `folder` (ending in '/') or lies below it.
bool InFolder(const std::string& path, const std::string& folder);
