#include <QFile>

#include "platform/qt/text_util.h"
#include "platform/resource.h"

std::optional<std::string> LoadResource(std::string_view path) {
  QFile file(QStringLiteral(":/resources/") + ToQString(path));
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray bytes = file.readAll();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

std::vector<ResourceRow> LoadTable(std::string_view path) {
  std::optional<std::string> text = LoadResource(path);
  if (!text) return {};
  return ParseTable(*text);
}
