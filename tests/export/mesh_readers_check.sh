#!/usr/bin/env bash
# The 3D outputs as readers other than the program's own see them: meshio reads the OBJ, PLY
# and STL files with the object's vertices and faces (and the OBJ and PLY made from the STL
# with its quads joined again), admesh finds the STL sound, and the
# Khronos glTF validator finds no error in the .gltf and .glb files.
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
  "$python" "$here/read_meshes.py" "$input" "$work/$example/$example".{obj,ply,stl} \
    "$work/$example/binary.stl" "$work/$example"/paired.{obj,ply} ||
    fail "meshio read $example differently"
done

# admesh: the closed cube of twelve facets, none of them degenerate or loose.
for stl in "$work/cube/cube.stl" "$work/cube/binary.stl"; do
  admesh "$stl" >"$work/admesh.txt" 2>&1 || fail "admesh refused $stl: $(cat "$work/admesh.txt")"
  for expected in 'Number of facets *: *12 *12' 'Total disconnected facets *: *0 *0' \
                  'Degenerate facets *: *0' 'Edges fixed *: *0' 'Facets removed *: *0' \
                  'Facets added *: *0' 'Number of parts *: *1'; do
    grep -q "$expected" "$work/admesh.txt" || fail "admesh on $stl: no \"$expected\""
  done
done

# The glTF validator: no errors, and the triangles of each example (its quads split in two).
declare -A triangles=([cube]=12 [l-bracket]=20 [stepped-block]=20)
for example in cube l-bracket stepped-block; do
  node "$here/validate_gltf.js" "$validator" "${triangles[$example]}" \
    "$work/$example/$example.gltf" "$work/$example/$example.glb" || fail "glTF validator on $example"
done

finish "all outside readers agree"
