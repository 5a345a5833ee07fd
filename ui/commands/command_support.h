#pragma once
// What the command handlers share: transfer buffers, the 16-bit number of a field, the
// dialogs that edit a given object, the repaint after a file command, and the recording of
// every change to CurrentObject for undo and redo.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>

#include "file/number_scan.h"
#include "platform/services.h"

class MainWindow;
class PlatformWindow;
struct WireObject;

// One NUL-terminated entry of Capacity bytes (the NUL included) per bound field.
template <std::size_t Count, std::size_t Capacity>
struct TransferBuffer {
  char entry[Count][Capacity];

  void Clear() { std::memset(entry, 0, sizeof entry); }
  // Stores at most Capacity - 1 characters of `text` in entry i.
  void Set(std::size_t i, std::string_view text) {
    const std::size_t n = std::min(text.size(), Capacity - 1);
    std::memcpy(entry[i], text.data(), n);
    entry[i][n] = '\0';
  }
  std::string_view Text(std::size_t i) const { return {entry[i], strnlen(entry[i], Capacity)}; }
  // Field ids[i] bound to entry i, in this order.
  std::array<TransferField, Count> Bind(const std::array<int, Count>& ids) {
    std::array<TransferField, Count> fields{};
    for (std::size_t i = 0; i < Count; ++i) fields[i] = {ids[i], entry[i], Capacity};
    return fields;
  }
};

// The one-entry buffer of the delete-vertex and delete-face dialogs.
extern TransferBuffer<1, 4> DeleteNumberBuffer;

// A vertex or face number as typed: the 16 bits of FieldToInt, so a negative number
// arrives above 32767 and fails every range test.
inline std::uint16_t FieldToNumber(std::string_view text) {
  return static_cast<std::uint16_t>(FieldToInt(text));
}

// Each runs its dialog, owned by `owner`, and applies what was confirmed to `object`.
void AddVertexDialog(PlatformWindow* owner, WireObject& object);
void DeleteVertexDialog(PlatformWindow* owner, WireObject& object);
void AddFaceDialog(PlatformWindow* owner, WireObject& object);
void DeleteFaceDialog(PlatformWindow* owner, WireObject& object);

// After a new or opened object: the main window, the vertex tree and the rotation view are
// invalidated; the face tree and the palette are not.
void InvalidateFileViews(MainWindow& win);
// After an open: InvalidateFileViews, then the object drawn into the main window at once.
void RepaintAfterOpen(MainWindow& win);

// How a step of the history repaints when it is undone or redone: as its command did.
enum class StepRepaint : int {
  Redraw,     // a vertex or face command: cmRedraw
  NewObject,  // InvalidateFileViews
  Open,       // open and import: RepaintAfterOpen
};
void RepaintStep(MainWindow& win, StepRepaint repaint);

// The one place where changes to CurrentObject are recorded: runs `change` and, when it has
// changed the object (slots above the counts included), records one step of the history.
// A change that was cancelled, refused or failed leaves the object as it was and records
// nothing.
void RecordChange(MainWindow& win, StepRepaint repaint, const std::function<void()>& change);

// Reads a file with `read` into a fresh object that replaces CurrentObject only when `read`
// succeeds, recorded as one step, then repaints as after an open. Every replacement of the
// object by a file goes through here. Returns what `read` returned.
bool ReplaceCurrentObject(MainWindow& win, const std::function<bool(WireObject&)>& read);
