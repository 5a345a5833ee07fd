#pragma once
// Which axis points up. Objects stand on their XY plane, Z up; some formats are Y-up by their
// own definition (glTF, X3D) or as the reader hands them over (COLLADA, FBX, IFC).
#include <optional>
#include <span>
#include <string_view>

struct MeshPosition;
struct Vertex;
struct WireObject;

enum class UpAxis { Z, Y };

// The up axis of a format by its extension (lower case, without the dot), and of a file by
// its name's.
UpAxis UpAxisOfFormat(std::string_view extension);
UpAxis UpAxisOfFile(std::string_view path);

// 'z' or 'y' as the axis; anything else is nothing.
std::optional<UpAxis> UpAxisNamed(std::string_view name);

// A quarter turn about the X axis moves no coordinate but its sign, so it is exact and the
// two directions undo each other bit for bit; a zero comes out as +0.
// Y-up to Z-up: (x, y, z) becomes (x, -z, y).
template <class T>
void YUpToZUp(T& x, T& y, T& z) {
  (void)x;
  const T down = z == 0 ? T(0) : -z;
  z = y;
  y = down;
}
// Z-up to Y-up: (x, y, z) becomes (x, z, -y).
template <class T>
void ZUpToYUp(T& x, T& y, T& z) {
  (void)x;
  const T back = y == 0 ? T(0) : -y;
  y = z;
  z = back;
}

void TurnToZUp(std::span<MeshPosition> positions);
void TurnToYUp(std::span<MeshPosition> positions);
// Vertices 1 to VertexCount.
void TurnToZUp(WireObject& object);
void TurnToZUp(std::span<Vertex> vertices);
