/*
 * Undo and redo by whole copies of the object. Record files the state from before a change; Undo
 * and Redo both go through Move, which swaps the object's present state with the newest one on a
 * stack. One byte total covers both stacks, so whatever enters or leaves either must adjust it.
 */
#include "model/history.h"

#include <algorithm>
#include <cstring>
#include <utility>

ObjectSnapshot ObjectSnapshot::Of(const WireObject& object) {
  ObjectSnapshot s;
  s.VertexCount = object.VertexCount;
  s.FaceCount = object.FaceCount;
  s.Valid = object.Valid;
  s.Project = object.Project;
  if (object.Valid) {
    // The full arrays, not just the counted part, so slots past the counts also come back and are
    // compared by Matches.
    s.Vertices.assign(object.Vertices.get(), object.Vertices.get() + MaxVertices);
    s.Faces.assign(object.Faces.get(), object.Faces.get() + MaxFaces);
  }
  return s;
}

void ObjectSnapshot::RestoreInto(WireObject& object) const {
  if (!Valid) {
    object.Release();
  } else {
    if (!object.Valid) object.Create();
    std::copy(Vertices.begin(), Vertices.end(), object.Vertices.get());
    std::copy(Faces.begin(), Faces.end(), object.Faces.get());
  }
  // Set after Release or Create, so that the snapshot's values stand whatever those calls do.
  object.VertexCount = VertexCount;
  object.FaceCount = FaceCount;
  object.Project = Project;
}

bool ObjectSnapshot::Matches(const WireObject& object) const {
  if (object.VertexCount != VertexCount || object.FaceCount != FaceCount ||
      object.Valid != Valid || object.Project != Project)
    return false;
  if (!Valid) return true;
  // Bits, not values: 0 and -0 are different coordinates to keep.
  return std::memcmp(Vertices.data(), object.Vertices.get(), MaxVertices * sizeof(Vertex)) == 0 &&
         std::memcmp(Faces.data(), object.Faces.get(), MaxFaces * sizeof(Face)) == 0;
}

std::size_t ObjectSnapshot::Bytes() const {
  return sizeof(ObjectSnapshot) + Vertices.size() * sizeof(Vertex) + Faces.size() * sizeof(Face);
}

void ObjectHistory::Record(ObjectSnapshot before, int tag) {
  // A new change leaves the undone states with nothing to follow from, so they go, and the limits
  // below need only trim undo. A snapshot bigger than the byte limit by itself is dropped too,
  // leaving no undo.
  for (const Step& step : redo_) bytes_ -= step.object.Bytes();
  redo_.clear();
  bytes_ += before.Bytes();
  undo_.push_back({std::move(before), tag});
  while (!undo_.empty() && (undo_.size() > maxSteps_ || bytes_ > maxBytes_)) DropOldest();
}

void ObjectHistory::DropOldest() {
  bytes_ -= undo_.front().object.Bytes();
  undo_.pop_front();
}

std::optional<int> ObjectHistory::Undo(WireObject& object) { return Move(undo_, redo_, object); }
std::optional<int> ObjectHistory::Redo(WireObject& object) { return Move(redo_, undo_, object); }

std::optional<int> ObjectHistory::Move(std::deque<Step>& from, std::deque<Step>& to,
                                       WireObject& object) {
  if (from.empty()) return std::nullopt;
  Step step = std::move(from.back());
  from.pop_back();
  // Must be taken before the restore overwrites the object. After Record(A) and a change to B,
  // Undo restores A and files B for Redo under the same tag.
  ObjectSnapshot now = ObjectSnapshot::Of(object);
  bytes_ += now.Bytes();
  bytes_ -= step.object.Bytes();
  step.object.RestoreInto(object);
  to.push_back({std::move(now), step.tag});
  return step.tag;
}
