#pragma once
// Text conversions shared by windows and dialogs.
#include <QString>
#include <cstddef>
#include <string>
#include <string_view>

// At most maxBytes bytes of UTF-8 text, never ending inside a character.
std::string Utf8Prefix(std::string_view text, std::size_t maxBytes);

// The text of a control's result for a buffer of `size` bytes, the NUL included.
std::string TextForBuffer(const QString& text, std::size_t size);

inline QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A caption for a widget that treats '&' as a mnemonic mark: every '&' shows as itself.
QString LiteralMnemonicText(std::string_view text);
