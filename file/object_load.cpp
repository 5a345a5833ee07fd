#include <system_error>

#include "file/object_file.h"
#include "file/read_file.h"
#include "model/wire_object.h"
#include "platform/services.h"

namespace {

bool Refuse(std::string_view text) {
  Services().MessageBox(nullptr, text, kLoadErrorCaption, MB_OK | MB_ICONHAND);
  return false;
}

}  // namespace

bool WireObject::LoadObjectFile(const std::string& path) {
  if (!Valid) return false;
  const FileBytes file = ReadFileBytes(path, kObjectFileLimit);
  if (file.status == FileBytes::NotFound) return Refuse(kFileNotFound);
  if (file.status == FileBytes::Failed)
    return Refuse("File KWDR data could not be read: " +
                  std::generic_category().message(file.error));
  const ReadOutcome outcome = ReadObjectData(*this, file.bytes, file.complete);
  if (!outcome.ok) return Refuse(outcome.message);
  return true;
}
