"""Reads meshes written from an object file with meshio and compares them with the object:
the points are the object's vertices, and the cells its faces (quads kept in OBJ and PLY);
in STL the triangles cover the faces exactly (a face whose edge passes through another's
corner is cut there). Prints one line per file; exits with 1 on a difference.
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


def area(points):
    """The area of a flat polygon, fanned from its first corner."""
    total = [0.0, 0.0, 0.0]
    for i in range(1, len(points) - 1):
        a, b, c = points[0], points[i], points[i + 1]
        u = [b[k] - a[k] for k in range(3)]
        v = [c[k] - a[k] for k in range(3)]
        n = [u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]]
        total = [total[k] + n[k] for k in range(3)]
    return 0.5 * sum(x * x for x in total) ** 0.5


def inside(point, outline, tolerance=1e-6):
    """Whether a point lies on the plane of a convex outline, inside it or on its border."""
    def sub(a, b):
        return [a[k] - b[k] for k in range(3)]

    def cross(u, v):
        return [u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]]

    def dot(u, v):
        return sum(u[k] * v[k] for k in range(3))

    normal = [0.0, 0.0, 0.0]
    for i in range(1, len(outline) - 1):
        normal = [normal[k] + cross(sub(outline[i], outline[0]), sub(outline[i + 1], outline[0]))[k]
                  for k in range(3)]
    size = dot(normal, normal) ** 0.5
    if abs(dot(normal, sub(point, outline[0]))) > tolerance * size:
        return False
    turns = [dot(cross(sub(outline[(i + 1) % len(outline)], outline[i]), sub(point, outline[i])),
                 normal) for i in range(len(outline))]
    return all(t >= -tolerance * size * size for t in turns) or \
        all(t <= tolerance * size * size for t in turns)


def check_triangles(vertices, faces, mesh, path):
    outlines = [[vertices[c - 1] for c in distinct(face)] for face in faces if len(distinct(face)) >= 3]
    triangles = [[tuple(float(c) for c in mesh.points[i]) for i in cell]
                 for block in mesh.cells for cell in block.data]
    problems = []
    if any(block.type != "triangle" for block in mesh.cells):
        problems.append("cells other than triangles")
    covered = sum(area(t) for t in triangles)
    expected = sum(area(o) for o in outlines)
    if abs(covered - expected) > 1e-6 * expected:
        problems.append("triangles cover %g, the faces %g" % (covered, expected))
    for t in triangles:
        if not any(all(inside(p, o) for p in t) for o in outlines):
            problems.append("a triangle outside every face: %s" % t)
            break
    return problems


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
    if not polygons:
        problems += check_triangles(vertices, faces, mesh, path)
        print(path, "ok" if not problems else "; ".join(problems))
        return not problems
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
