/*
 * Builds the type lists of the export and import dialogs from the rows of file_types.tsv, each
 * holding a dialog, a type name and its patterns. Export rows go out as they stand, while import
 * rows are checked against what ImportPattern reports, so the import list offers no pattern
 * missing from there.
 */
#include "ui/file_types.h"

#include <set>
#include <sstream>
#include <string>

#include "interchange/assimp/import_pattern.h"
#include "platform/resource.h"

namespace {

std::vector<FileType> TypesOf(const std::string& dialog) {
  std::vector<FileType> types;
  for (const ResourceRow& row : LoadTable("file_types.tsv"))
    if (row.size() == 3 && row[0] == dialog) types.push_back({row[1], row[2]});
  return types;
}

std::vector<std::string> Patterns(const std::string& text) {
  std::vector<std::string> patterns;
  std::istringstream words(text);
  for (std::string word; words >> word;) patterns.push_back(word);
  return patterns;
}

// A space goes before each pattern but the first: "*.a" and "*.b" give "*.a *.b".
std::string Joined(const std::vector<std::string>& patterns) {
  std::string text;
  for (const std::string& pattern : patterns) text += (text.empty() ? "" : " ") + pattern;
  return text;
}

}  // namespace

std::vector<FileType> ExportFileTypes() { return TypesOf("export"); }

std::vector<FileType> ImportFileTypes() {
  const std::string all = ImportPattern();
  const std::vector<std::string> readable = Patterns(all);
  const std::set<std::string> known(readable.begin(), readable.end());
  std::vector<FileType> types = TypesOf("import");
  // Filled from every import row before the list is built, so "(others)" also leaves out patterns
  // of families that come after it in the table.
  std::set<std::string> named;
  for (const FileType& type : types)
    for (const std::string& pattern : Patterns(type.patterns)) named.insert(pattern);
  std::vector<FileType> listed;
  for (FileType& type : types) {
    std::vector<std::string> kept;
    if (type.patterns == "(all)") {
      kept = readable;
    } else if (type.patterns == "(others)") {
      for (const std::string& pattern : readable)
        if (!named.count(pattern)) kept.push_back(pattern);
    } else {
      // A family lists only what the importer reads.
      for (const std::string& pattern : Patterns(type.patterns))
        if (known.count(pattern)) kept.push_back(pattern);
    }
    // A type left without patterns is dropped, so positions in the result need not match the
    // table's rows.
    if (!kept.empty()) listed.push_back({std::move(type.name), Joined(kept)});
  }
  return listed;
}
