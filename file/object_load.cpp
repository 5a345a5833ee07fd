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
  outcome.reason = outcome.message;
  return outcome;
}

bool WireObject::LoadObjectFile(const std::string& path) {
  if (!Valid) return false;
  const ReadOutcome outcome = ReadObjectFile(*this, path);
  if (outcome.ok) return true;
  Services().MessageBox(nullptr, outcome.message, kLoadErrorCaption, MB_OK | MB_ICONHAND);
  return false;
}
