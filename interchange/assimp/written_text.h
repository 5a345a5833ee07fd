#pragma once
// Small touches to the text that some writers make, so that strict readers take it too.
#include <string>
#include <string_view>

// The OBJ writer always adds vertex normals, smoothed over the faces that meet at a vertex; a
// wireframe has no surface for them to describe, and some readers take them for one value
// per vertex. This drops the "vn" lines and the normal of each face corner ("7//3" -> "7",
// "7/2/3" -> "7/2"), and the slash of a corner with neither ("7/" -> "7").
std::string WithoutObjNormals(std::string_view obj);

// Names the PLY face list "vertex_indices", the name that every PLY reader knows, in place of
// "vertex_index".
std::string WithPlyVertexIndices(std::string_view ply);

// ASCII STL without the empty line the writer puts after each facet.
std::string WithoutEmptyLines(std::string_view text);
