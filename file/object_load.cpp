/*
 * Loads object files by path: ReadObjectFile reads the bytes and passes them to ReadObjectData,
 * and LoadObjectFile shows its failure in a box. IsObjectFile lets the extension decide first and
 * opens the file only when that settles nothing.
 */
#include <cctype>
#include <system_error>

#include "file/object_file.h"
#include "file/read_file.h"
#include "model/wire_object.h"
#include "platform/services.h"

ReadOutcome ReadObjectFile(WireObject& object, const std::string& path) {
  if (!object.Valid) return {};
  const FileBytes file = ReadFileBytes(path, kObjectFileLimit);
  if (file.status == FileBytes::NotFound)
    return {false, std::string(kFileNotFound), FailureReason(file)};
  if (file.status == FileBytes::Failed)
    return {false, "File KWDR data could not be read: " + FailureReason(file), FailureReason(file)};
  ReadOutcome outcome = ReadObjectData(object, file.bytes, file.complete);
  // The parser sets no reason of its own, so its message serves as both; on success both are
  // empty.
  outcome.reason = outcome.message;
  return outcome;
}

bool IsObjectFile(const std::string& path) {
  const std::size_t dot = path.rfind('.');
  // A dot before the last slash belongs to a folder: "a.wox/part" has no extension.
  if (dot != std::string::npos && path.find('/', dot) == std::string::npos) {
    std::string extension = path.substr(dot + 1);
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension == "wox") return true;
  }
  // Five bytes hold the four of the magic and the one that must end its line.
  const FileBytes file = ReadFileBytes(path, 5);
  return file.status == FileBytes::Ok && StartsWithMagic(file.bytes);
}

bool LoadObjectFile(WireObject& object, const std::string& path) {
  // Returns before the box, which would have no message to show.
  if (!object.Valid) return false;
  const ReadOutcome outcome = ReadObjectFile(object, path);
  if (outcome.ok) return true;
  Services().MessageBox(nullptr, outcome.message, kLoadErrorCaption, MB_OK | MB_ICONHAND);
  return false;
}
