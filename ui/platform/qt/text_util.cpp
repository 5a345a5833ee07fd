/*
 * Cuts text to byte limits at whole UTF-8 characters and keeps '&' visible in captions.
 */
#include "ui/platform/qt/text_util.h"

std::string Utf8Prefix(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return std::string(text);
  std::size_t end = maxBytes;
  // Step back over continuation bytes (10xxxxxx) to the start of the cut character.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return std::string(text.substr(0, end));
}

std::string TextForBuffer(const QString& text, std::size_t size) {
  // Without this return, size - 1 would wrap round to the largest size_t and nothing would be cut.
  if (size == 0) return {};
  const QByteArray utf8 = text.toUtf8();
  // With size 4, two Cyrillic letters of two bytes each are cut to 3 bytes, then stepped back to
  // one letter.
  return Utf8Prefix(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())),
                    size - 1);
}

QString LiteralMnemonicText(std::string_view text) {
  QString result = ToQString(text);
  result.replace(QLatin1Char('&'), QLatin1String("&&"));
  return result;
}
