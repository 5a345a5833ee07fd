#pragma once
// The object file: its reader and writer over bytes in memory, and the file steps around them.
// LoadObjectFile and SaveObjectFile, the two operations of an object on its file, are built
// from these.
#include <cstddef>
#include <string>
#include <string_view>

#include "file/file_ops.h"

struct WireObject;

inline constexpr std::string_view kLoadErrorCaption = "Error loading file";
inline constexpr std::string_view kSaveErrorCaption = "Error saving file";
inline constexpr std::string_view kFileNotFound = "File KWDR data not found";
inline constexpr std::string_view kUnknownFormat = "File KWDR data has unknown format";

// The most of a file that the reader takes in; a file whose numbers go on beyond it is refused.
inline constexpr std::size_t kObjectFileLimit = std::size_t{64} << 20;

struct ReadOutcome {
  bool ok = false;
  std::string message;  // the text of the box that tells why the data were refused
  std::string reason;   // the same in the system's words when the file could not be read
};

// Reads an object file into the valid, empty `object`. Failures are reported in a box captioned
// "Error loading file"; returns whether the load succeeded. A damaged file leaves the object
// empty.
bool LoadObjectFile(WireObject& object, const std::string& path);
// Writes the object file. Does nothing for an object that is not valid (returns true). A
// failure is reported in a box captioned "Error saving file" and leaves any file that was at
// `path` as it was; returns whether the file was written.
bool SaveObjectFile(const WireObject& object, const std::string& path);

// Reads the bytes of an object file into `object`, which should be valid and empty (one that is
// not valid is left alone and nothing is read). A wrong first line leaves the object as it
// was; damaged data leave it empty. `complete` is false when `bytes` is only the start of the
// file.
ReadOutcome ReadObjectData(WireObject& object, std::string_view bytes, bool complete = true);

// Whether `bytes` begin with the object file's first line: the magic, ended by CR, Ctrl-Z or
// the end of the data.
bool StartsWithMagic(std::string_view bytes);

// Whether the file at `path` is to be read as an object file: its first line is the magic,
// whatever its name, or its name ends in ".wox" (any case), so that the loader says what is
// wrong with it.
bool IsObjectFile(const std::string& path);

// Reads the object file at `path` into `object` as LoadObjectFile does, showing nothing.
ReadOutcome ReadObjectFile(WireObject& object, const std::string& path);

// The bytes that SaveObjectFile writes for `object`. `exact` writes each coordinate in the
// shortest real form that reads back as the same number, instead of its whole part.
std::string FormatObjectFile(const WireObject& object, bool exact = false);

// The number of the first vertex with a coordinate that is infinite or not a number, or 0.
// Such a coordinate has no written form that reads back, so no object with one is saved.
int FirstNonFiniteVertex(const WireObject& object);
// "vertex N has a coordinate that is not a finite number".
std::string NonFiniteProblem(int vertex);

// SaveObjectFile through the given file steps.
bool SaveObjectFileWith(const WireObject& object, const std::string& path, FileOps& ops);
