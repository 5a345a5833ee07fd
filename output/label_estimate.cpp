/*
 * Counts characters, not bytes: the three-byte label "é1" measures 14 by 13.
 */
#include "output/label_estimate.h"

TextBox EstimatedLabelBox(std::string_view utf8) {
  int characters = 0;
  for (const char c : utf8)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;  // not a continuation
  return TextBox{characters * kLabelCharWidth, kLabelHeight};
}
