#include "tools/export/modules/module_loader.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/address_sanitizer.h"
#include "platform/program_folder.h"

namespace fs = std::filesystem;

std::vector<std::string> ModuleFolders() {
  const std::string folder = ProgramFolder();
  if (folder.empty()) return {};
  const fs::path bin = fs::path(folder).parent_path();
  return {(bin / VOXTREL_MODULE_FROM_BIN).lexically_normal().string(), bin.string()};
}

void* LoadModuleEntry(const std::string& file, const char* entry, std::string& error) {
  const std::vector<std::string> folders = ModuleFolders();
  for (const std::string& folder : folders) {
    const std::string path = folder + "/" + file;
    struct stat info;
    if (stat(path.c_str(), &info) != 0) continue;
    // The module and its libraries look for a symbol in themselves before the program's: the
    // 3D library binds thousands of its own at load, and each would first be looked for in
    // every library of the program. The sanitizers' runtime refuses that way of binding.
    const int own = kUnderAddressSanitizer ? 0 : RTLD_DEEPBIND;
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | own);
    if (!module) {
      // The loader's reason mostly begins with the path already.
      const char* reason = dlerror();
      const std::string why = reason ? reason : "the loader gave no reason";
      error = "cannot load " + (why.starts_with(path) ? why : path + ": " + why);
      return nullptr;
    }
    if (void* function = dlsym(module, entry)) return function;
    error = "cannot load " + path + ": it has no " + entry + " (a module of another version)";
    dlclose(module);
    return nullptr;
  }
  error = "cannot find " + file;
  for (std::size_t n = 0; n < folders.size(); ++n)
    error += (n == 0 ? " in " : " or ") + folders[n];
  return nullptr;
}
