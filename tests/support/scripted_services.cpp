/*
 * Stands in for the modal services while a test runs. Constructing the object installs it and
 * keeps the services that were there before, and destroying it puts those back, so nested objects
 * must end in the reverse order of their creation. Each request is recorded first and then takes
 * the front answer off its queue, so it is on record even when nothing was scripted for it.
 */
#include "support/scripted_services.h"

#include <algorithm>
#include <cstring>

ScriptedServices::ScriptedServices() : previous_(InstallServices(this)) {}

ScriptedServices::~ScriptedServices() { InstallServices(previous_); }

int ScriptedServices::MessageBox(PlatformWindow* owner, std::string_view text,
                                 std::string_view caption, unsigned flags) {
  boxes.push_back({owner, std::string(text), std::string(caption), flags});
  if (boxAnswers.empty()) return (flags & MB_YESNO) ? IDNO : IDOK;
  int answer = boxAnswers.front();
  boxAnswers.pop_front();
  return answer;
}

int ScriptedServices::RunDialog(PlatformWindow* owner, std::string_view templateName,
                                std::span<const TransferField> fields) {
  DialogRecord record{owner, std::string(templateName), {}, {}, {}};
  for (const TransferField& f : fields) {
    record.fieldIds.push_back(f.id);
    record.capacities.push_back(f.capacity);
    // strnlen stops at the capacity, so an entry that fills its buffer without a terminator is not
    // read past its end.
    record.shown.emplace_back(f.entry, strnlen(f.entry, f.capacity));
  }
  dialogs.push_back(std::move(record));
  if (dialogAnswers.empty()) return IDCANCEL;
  DialogAnswer answer = std::move(dialogAnswers.front());
  dialogAnswers.pop_front();
  if (answer.result != IDOK) return answer.result;
  // Button 1: every field's text, cut to capacity - 1 as the field would, goes back.
  for (const TransferField& f : fields) {
    auto typed = answer.typed.find(f.id);
    // With a capacity of 0 there is no room for the terminator, and capacity - 1 would wrap round
    // to a huge size.
    if (typed == answer.typed.end() || f.capacity == 0) continue;
    // With a capacity of 4, "abcdef" goes back as "abc" and the terminator lands in entry[3].
    std::size_t n = std::min(typed->second.size(), f.capacity - 1);
    std::memcpy(f.entry, typed->second.data(), n);
    f.entry[n] = '\0';
  }
  return IDOK;
}

int ScriptedServices::TypedFileNameDialog(PlatformWindow* owner, FileDialogKind kind,
                                          std::string& fileName, std::span<const FileType> types,
                                          std::size_t& chosen) {
  fileDialogs.push_back({owner, kind, fileName, {types.begin(), types.end()}, chosen});
  if (fileAnswers.empty()) return IDCANCEL;
  FileAnswer answer = std::move(fileAnswers.front());
  fileAnswers.pop_front();
  if (answer.result != IDOK) return answer.result;
  // The caller's name and type are changed only past the IDOK test, so a cancelled dialog leaves
  // both alone.
  fileName = answer.path;
  if (answer.type >= 0) chosen = static_cast<std::size_t>(answer.type);
  return IDOK;
}

int ScriptedServices::FileNameDialog(PlatformWindow* owner, FileDialogKind kind,
                                     std::string& fileName) {
  fileDialogs.push_back({owner, kind, fileName, {}, 0});
  if (fileAnswers.empty()) return IDCANCEL;
  FileAnswer answer = std::move(fileAnswers.front());
  fileAnswers.pop_front();
  if (answer.result == IDOK) fileName = answer.path;
  return answer.result;
}
