#pragma once
// The labels of the vector outputs (SVG, DXF): a fixed font size and an estimated box, since
// these files are drawn by other programs with whatever font they have.
#include <string_view>

#include "output/picture_contexts.h"

inline constexpr int kLabelFontSize = 11;  // pixels
inline constexpr int kLabelCharWidth = 7;  // a digit's advance at that size, rounded up
inline constexpr int kLabelHeight = 13;    // the box: ascent and descent
inline constexpr int kLabelBaseline = 10;  // from the box's top to the text's baseline
inline constexpr int kLabelCapHeight = 8;  // of a digit, for the DXF text height

// kLabelCharWidth per character (not per byte) by kLabelHeight.
TextBox EstimatedLabelBox(std::string_view utf8);
