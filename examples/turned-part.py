#!/usr/bin/env python3
"""Writes turned-part.stl (or the path given): a turned part 60 mm long, as a CAD program
exports it in binary STL: a shaft of three diameters with chamfered steps and a knurled
grip, 192 segments round, 18,816 triangles. Flat steps and plain turned faces pair into
quads on import; the knurl keeps its triangles; the whole is too large for one object and
is simplified to fit."""
import math
import struct
import sys

SEGMENTS = 192

# The profile from one end to the other: (z, radius, knurled), in millimetres.
profile = [(0.0, 0.0, False)]
def ring(z, r, knurled=False):
    profile.append((z, r, knurled))
ring(0.0, 5.0); ring(0.5, 5.5); ring(14.0, 5.5); ring(14.0, 7.0)       # pin, step
for i in range(41):                                                     # knurled grip
    ring(15.0 + 20.0 * i / 40, 9.0, 0 < i < 40)
ring(36.0, 8.0); ring(36.0, 6.0); ring(59.0, 6.0); ring(60.0, 5.0)     # neck, chamfer
profile.append((60.0, 0.0, False))

def point(z, r, knurled, k):
    a = 2 * math.pi * (k % SEGMENTS) / SEGMENTS
    if knurled:
        r += 0.35 * math.sin(24 * a) * math.cos(math.pi * z)
    return (r * math.cos(a), r * math.sin(a), z)

# Each band between two rings of the profile: two triangles a quad, one where a ring is the
# axis; wound so that the normals point outwards.
triangles = []
for (z0, r0, n0), (z1, r1, n1) in zip(profile, profile[1:]):
    for k in range(SEGMENTS):
        a, b = point(z0, r0, n0, k), point(z0, r0, n0, k + 1)
        c, d = point(z1, r1, n1, k + 1), point(z1, r1, n1, k)
        if r0 > 0:
            triangles.append((a, b, c))
        if r1 > 0:
            triangles.append((a, c, d))

with open(sys.argv[1] if len(sys.argv) > 1 else "turned-part.stl", "wb") as out:
    out.write(b"turned part, millimetres".ljust(80, b" "))
    out.write(struct.pack("<I", len(triangles)))
    for t in triangles:
        out.write(struct.pack("<3f", 0, 0, 0))
        for p in t:
            out.write(struct.pack("<3f", *p))
        out.write(b"\0\0")
