#!/usr/bin/env bash
# The 3D outputs as readers other than the program's own see them: meshio reads the OBJ, PLY
# and STL files with the object's vertices and faces (and the OBJ and PLY made from the STL
# with its quads joined again), admesh finds every STL closed and facing outward with nothing
# to repair, the Khronos glTF validator finds no error and no warning in the .gltf and .glb
# files, and a slicer, where one is installed, takes each STL and 3MF as one manifold part,
# also after a round trip through the object file.
# Arguments: the exporter, the examples folder, the python3 that has meshio, the folder that
# holds the validator's node module.
set -uo pipefail
exporter=$1
examples=$2
python=$3
validator=$4
here=$(cd "$(dirname "$0")" && pwd)
source "$(dirname "$0")/../support/check_frame.sh"

export_as() {  # export_as INPUT OUTPUT [OPTIONS...]
  local input=$1 output=$2
  shift 2
  "$exporter" "$@" "$input" "$output" 2>"$work/stderr" || fail "export to $output: $(cat "$work/stderr")"
}

for example in cube l-bracket stepped-block; do
  input=$examples/$example.wox
  mkdir -p "$work/$example"
  for kind in obj ply stl gltf glb; do export_as "$input" "$work/$example/$example.$kind"; done
  export_as "$input" "$work/$example/binary.stl" --binary
  # The STL imported again, the halves of each flat quad joined: OBJ and PLY of quads.
  export_as "$work/$example/$example.stl" "$work/$example/paired.obj"
  export_as "$work/$example/binary.stl" "$work/$example/paired.ply"
  # The bracket's and the block's triangles are cut where an edge meets a corner, so their
  # halves pair differently: only the cube's paired files are its faces again.
  paired=()
  [ "$example" = cube ] && paired=("$work/$example"/paired.{obj,ply})
  "$python" "$here/read_meshes.py" "$input" "$work/$example/$example".{obj,ply,stl} \
    "$work/$example/binary.stl" "${paired[@]}" ||
    fail "meshio read $example differently"
done

# admesh: every example closed, each facet facing outward with its own normal, nothing to
# repair.
declare -A volume=([cube]=1000000 [l-bracket]=560000 [stepped-block]=1500000)
declare -A facets=([cube]=12 [l-bracket]=24 [stepped-block]=24)
for example in cube l-bracket stepped-block; do
  for stl in "$work/$example/$example.stl" "$work/$example/binary.stl"; do
    admesh "$stl" >"$work/admesh.txt" 2>&1 || fail "admesh refused $stl: $(cat "$work/admesh.txt")"
    for expected in "Number of facets *: *${facets[$example]} *${facets[$example]}" \
                    'Total disconnected facets *: *0 *0' 'Degenerate facets *: *0' \
                    'Edges fixed *: *0' 'Facets removed *: *0' 'Facets added *: *0' \
                    'Facets reversed *: *0' 'Backwards edges *: *0' 'Normals fixed *: *0' \
                    "Number of parts *: *1 *Volume *: *${volume[$example]}\.0"; do
      grep -q "$expected" "$work/admesh.txt" || fail "admesh on $stl: no \"$expected\""
    done
  done
done

# The glTF validator: no errors or warnings, and the triangles of each example (its quads
# split in two; only STL and 3MF, read as solids, cut faces where their edges meet corners).
declare -A triangles=([cube]=12 [l-bracket]=20 [stepped-block]=20)
for example in cube l-bracket stepped-block; do
  node "$here/validate_gltf.js" "$validator" "${triangles[$example]}" \
    "$work/$example/$example.gltf" "$work/$example/$example.glb" || fail "glTF validator on $example"
done

# A slicer's check, where one is installed: one manifold part with no open edge, as STL and
# 3MF, and the cube again after a trip through 3MF and the object file.
if command -v prusa-slicer >/dev/null; then
  slicer_check() {  # slicer_check FILE
    prusa-slicer --info "$1" >"$work/slicer.txt" 2>&1 || fail "the slicer refused $1: $(cat "$work/slicer.txt")"
    for expected in '^manifold = yes' '^number_of_parts = *1$'; do
      grep -q "$expected" "$work/slicer.txt" || fail "slicer on $1: no \"$expected\": $(cat "$work/slicer.txt")"
    done
    ! grep -q '^open_edges' "$work/slicer.txt" || fail "slicer on $1: $(grep open_edges "$work/slicer.txt")"
  }
  for example in cube l-bracket stepped-block; do
    export_as "$examples/$example.wox" "$work/$example/$example.3mf"
    slicer_check "$work/$example/$example.stl"
    slicer_check "$work/$example/$example.3mf"
  done
  export_as "$work/cube/cube.3mf" "$work/cube/back.wox"
  export_as "$work/cube/back.wox" "$work/cube/back.3mf"
  slicer_check "$work/cube/back.3mf"
else
  echo "no slicer installed: its check skipped"
fi

finish "all outside readers agree"
