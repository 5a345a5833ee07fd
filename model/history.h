#pragma once
// The history of an object, for undo and redo: a stack of whole-object snapshots. Every slot
// of both tables is kept, also those above the counts, which later commands can bring back.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "model/wire_object.h"

// Everything that tells one object from another: counts, validity, projection, every slot.
struct ObjectSnapshot {
  WireObject object;  // a copy of every slot while valid

  static ObjectSnapshot Of(const WireObject& object);
  // Makes `object` exactly the object this was taken of, creating or releasing its tables.
  void RestoreInto(WireObject& object) const;
  // Whether `object` is, bit for bit, the object this was taken of.
  bool Matches(const WireObject& object) const;
  std::size_t Bytes() const;
};

// Steps of changes to one object. Each step carries a tag of the caller's (how to repaint
// it, say), handed back by Undo and Redo. Record keeps at most maxSteps steps and maxBytes
// bytes of snapshots, undo and redo together, dropping the oldest steps first.
class ObjectHistory {
 public:
  static constexpr std::size_t kMaxSteps = 1000;
  static constexpr std::size_t kMaxBytes = std::size_t{64} << 20;

  explicit ObjectHistory(std::size_t maxSteps = kMaxSteps, std::size_t maxBytes = kMaxBytes)
      : maxSteps_(maxSteps), maxBytes_(maxBytes) {}

  // One step that changed the object from `before`; drops the steps that could be redone.
  void Record(ObjectSnapshot before, int tag);
  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  // Puts `object` back as it was before the last step, or applies the last undone step
  // again; the step's tag, or nothing when there is no step to take.
  std::optional<int> Undo(WireObject& object);
  std::optional<int> Redo(WireObject& object);
  std::size_t UndoSteps() const { return undo_.size(); }
  std::size_t RedoSteps() const { return redo_.size(); }

 private:
  struct Step {
    ObjectSnapshot object;  // undo: the object before the step; redo: after it
    int tag = 0;
  };
  // Takes the last step of `from`, keeps the object as it is now on `to`, restores the step.
  std::optional<int> Move(std::deque<Step>& from, std::deque<Step>& to, WireObject& object);
  void DropOldest();

  std::size_t maxSteps_;
  std::size_t maxBytes_;
  std::size_t bytes_ = 0;
  std::deque<Step> undo_;  // oldest first
  std::deque<Step> redo_;  // the next step to redo last
};
