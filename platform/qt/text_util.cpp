/*
 * Cuts control text down to what a byte buffer of fixed size can hold, and doubles ampersands for
 * captions.
 */
#include "platform/qt/text_util.h"

#include <QList>

std::string TextForBuffer(const QString& text, std::size_t size) {
  if (size == 0) return {};
  // In UCS-4 a surrogate pair counts as one character and is never cut in half.
  QList<uint> characters = text.toUcs4();
  if (static_cast<std::size_t>(characters.size()) > size - 1)
    characters.resize(static_cast<qsizetype>(size - 1));
  const QByteArray utf8 =
      QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()),
                        characters.size())
          .toUtf8();
  if (static_cast<std::size_t>(utf8.size()) <= size - 1) return utf8.toStdString();
  std::string narrow;
  for (uint c : characters) narrow += c < 0x80 ? static_cast<char>(c) : '?';
  return narrow;
}

QString LiteralMnemonicText(std::string_view text) {
  QString result = ToQString(text);
  result.replace(QLatin1Char('&'), QLatin1String("&&"));
  return result;
}
