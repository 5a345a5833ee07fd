/*
 * Keeps whole-object snapshots on an undo and a redo stack and takes a step by exchanging the live
 * object for a stored one. The caller takes the snapshot before changing the object and records it
 * afterwards. Both stacks share one byte total, adjusted whenever a snapshot enters or leaves
 * either.
 */
#include "model/history.h"

#include <algorithm>
#include <cstring>
#include <utility>

ObjectSnapshot ObjectSnapshot::Of(const WireObject& object) {
  ObjectSnapshot s;
  CopyObject(object, s.object);
  return s;
}

void ObjectSnapshot::RestoreInto(WireObject& object) const { CopyObject(this->object, object); }

bool ObjectSnapshot::Matches(const WireObject& other) const {
  if (other.VertexCount != object.VertexCount || other.FaceCount != object.FaceCount ||
      other.Valid != object.Valid || other.Project != object.Project)
    return false;
  // When both are invalid, the fields above decide alone and the tables are not read.
  if (!object.Valid) return true;
  // Bits, not values: 0 and -0 are different coordinates to keep.
  return std::memcmp(object.Vertices.get(), other.Vertices.get(), MaxVertices * sizeof(Vertex)) ==
             0 &&
         std::memcmp(object.Faces.get(), other.Faces.get(), MaxFaces * sizeof(Face)) == 0;
}

std::size_t ObjectSnapshot::Bytes() const {
  const std::size_t tables = MaxVertices * sizeof(Vertex) + MaxFaces * sizeof(Face);
  return sizeof(ObjectSnapshot) + (object.Valid ? tables : 0);
}

void ObjectHistory::Record(ObjectSnapshot before, int tag) {
  for (const Step& step : redo_) bytes_ -= step.object.Bytes();
  redo_.clear();
  bytes_ += before.Bytes();
  // A snapshot larger than maxBytes_ on its own is dropped again by the loop, leaving nothing to
  // undo.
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
  // Taken before RestoreInto overwrites the object; the tag goes along, so the opposite move
  // returns the same one.
  ObjectSnapshot now = ObjectSnapshot::Of(object);
  bytes_ += now.Bytes();
  bytes_ -= step.object.Bytes();
  step.object.RestoreInto(object);
  to.push_back({std::move(now), step.tag});
  return step.tag;
}
