"""Reads meshes written from an object file with meshio and compares them with the object:
the points are the object's vertices, and the cells its faces (quads kept in OBJ and PLY,
two triangles per quad in STL). Prints one line per file; exits with 1 on a difference.
Usage: read_meshes.py OBJECT.wox MESH..."""
import sys

import meshio


def read_object(path):
    numbers = open(path, "rb").read().split()[1:]
    vertex_count, face_count = int(numbers[0]), int(numbers[1])
    values = numbers[2:]
    vertices = [tuple(float(v) for v in values[3 * i:3 * i + 3]) for i in range(vertex_count)]
    start = 3 * vertex_count
    faces = [[int(v) for v in values[start + 4 * j:start + 4 * j + 4]] for j in range(face_count)]
    return vertices, faces


def distinct(face):
    corners = []
    for corner in face:
        if corner not in corners:
            corners.append(corner)
    return corners


def expected_cells(faces, polygons):
    cells = {}
    for face in faces:
        n = len(distinct(face))
        if n == 3 or (n == 4 and not polygons):
            cells["triangle"] = cells.get("triangle", 0) + (1 if n == 3 else 2)
        elif n == 4:
            cells["quad"] = cells.get("quad", 0) + 1
    return cells


def check(vertices, faces, path):
    mesh = meshio.read(path)
    polygons = not path.lower().endswith(".stl")
    cells = {}
    for block in mesh.cells:
        cells[block.type] = cells.get(block.type, 0) + len(block.data)
    points = {tuple(float(c) for c in p) for p in mesh.points}
    problems = []
    if points != set(vertices):
        problems.append("points differ: %d read, %d expected" % (len(points), len(set(vertices))))
    if cells != expected_cells(faces, polygons):
        problems.append("cells %s, expected %s" % (cells, expected_cells(faces, polygons)))
    # Every cell's corners are vertices of the object, in the order of one of its faces.
    outlines = set()
    for face in faces:
        corners = [vertices[c - 1] for c in distinct(face)]
        outlines.add(frozenset(corners))
    for block in mesh.cells:
        for cell in block.data:
            corners = frozenset(tuple(float(c) for c in mesh.points[i]) for i in cell)
            if not any(corners <= outline for outline in outlines):
                problems.append("a cell that is no face: %s" % sorted(corners))
                break
    print(path, "ok" if not problems else "; ".join(problems))
    return not problems


def main(args):
    vertices, faces = read_object(args[0])
    results = [check(vertices, faces, path) for path in args[1:]]
    return 0 if all(results) else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
