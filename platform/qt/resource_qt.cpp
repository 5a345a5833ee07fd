/*
 * Reads built-in texts through Qt's resource system and turns them into tables in the interface's
 * language. Parsing comes before translation, so a tab or line break inside a translated text
 * cannot shift the cells.
 */
#include <QFile>

#include "platform/qt/text_util.h"
#include "platform/qt/translation.h"
#include "platform/resource.h"

std::optional<std::string> LoadResource(std::string_view path) {
  QFile file(QStringLiteral(":/resources/") + ToQString(path));
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray bytes = file.readAll();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

namespace {

// Numbers, names and flags are in no catalogue, so they come back as they are.
std::vector<ResourceRow> TranslatedTable(std::string_view text, const char* where) {
  std::vector<ResourceRow> rows = ParseTable(text);
  for (ResourceRow& row : rows)
    for (std::string& cell : row) cell = TranslatedUtf8(cell, where);
  return rows;
}

}  // namespace

std::vector<ResourceRow> ReadTable(std::string_view text) { return TranslatedTable(text, nullptr); }

std::vector<ResourceRow> LoadTable(std::string_view path) {
  std::optional<std::string> text = LoadResource(path);
  if (!text) return {};
  // The path picks the catalogue entry marked with it. It is copied because a string_view need not
  // end in NUL, and the copy lives until the call returns.
  return TranslatedTable(*text, std::string(path).c_str());
}
