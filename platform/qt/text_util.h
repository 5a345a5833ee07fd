#pragma once
// Text conversions shared by windows and dialogs.
#include <QString>
#include <cstddef>
#include <string>
#include <string_view>

// The text of a control's result for a buffer of `size` bytes, the NUL included: its first
// size - 1 characters, in UTF-8 when that fits, otherwise with every character outside ASCII
// stored as "?", one byte each, so the buffer still holds as many characters as the
// control gave and a number followed by a letter stays no number.
std::string TextForBuffer(const QString& text, std::size_t size);

inline QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A caption for a widget that treats '&' as a mnemonic mark: every '&' shows as itself.
QString LiteralMnemonicText(std::string_view text);
