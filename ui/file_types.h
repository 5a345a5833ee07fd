#pragma once
// The types of file the Import and Export dialogs list (resources/file_types.tsv).
#include <vector>

#include "platform/services.h"

// One type per output the exporter writes, Wavefront OBJ first.
std::vector<FileType> ExportFileTypes();

// "Все модели" first (every format the importer reads, and the object file), then one type
// per family of formats the importer reads, then "Другие форматы": those no family names.
std::vector<FileType> ImportFileTypes();
