#!/usr/bin/env bash
# What each conversion of voxtrel-export loads, as the dynamic loader reports it for the
# program's own process (LD_DEBUG=libs): Qt only to draw a PNG or a thumbnail, the 3D library
# only to write a 3D format (a 3D input is read by a forked child of the program, under limits,
# which loads the reader itself). A copy of the program without its modules still converts
# what needs neither, and says which module is missing for the rest.
# Arguments: the exporter, the directory of the examples.
set -uo pipefail
exporter=$1
examples=$2
source "$(dirname "$0")/../support/check_frame.sh"

cube=$examples/cube.wox
out=$work/out
mkdir -p "$out"

# loads ARGS...: runs the exporter under LD_DEBUG=libs and prints which of Qt and the 3D
# library its process initialised ("qt", "assimp", or "none"). Children are not counted.
loads() {
  LD_DEBUG=libs "$exporter" "$@" >"$work/stdout" 2>"$work/loader" &
  local pid=$!
  wait "$pid"
  local status=$?
  [[ $status -eq 0 ]] || fail "status $status: $* ($(grep -v '^ *[0-9]*:' "$work/loader"))"
  local own found=()
  own=$(grep -E "^ *$pid:[[:space:]]+calling init: " "$work/loader")
  grep -q '/libQt6' <<<"$own" && found+=(qt)
  grep -q '/libassimp' <<<"$own" && found+=(assimp)
  [[ ${#found[@]} -eq 0 ]] && found=(none)
  echo "${found[*]}"
}

# A binary STL of the cube, for the row that imports.
"$exporter" --binary "$cube" "$work/cube.stl" || fail "no STL of the cube"

# ARGS|what the process loads
cases=(
  "$cube $out/a.svg|none"
  "--view vertices --fit $cube $out/a.dxf|none"
  "--rotate xyz $cube $out/a.wox|none"
  "$cube $out/a.png|qt"
  "--thumbnail 64 $cube $out/t.png|qt"
  "$cube $out/a.obj|assimp"
  "$work/cube.stl $out/b.wox|none"
)
for entry in "${cases[@]}"; do
  # shellcheck disable=SC2086
  got=$(loads ${entry%|*})
  [[ $got == "${entry#*|}" ]] || fail "[${entry%|*}] loads $got, not ${entry#*|}"
done

# A 3D input to a 3D format: the program loads the writer and the reader before its forked
# child reads, so the child, which inherits them, initialises nothing of its own. (A build
# under AddressSanitizer never forks: its import program loads its own.)
LD_DEBUG=libs "$exporter" "$work/cube.stl" "$out/c.obj" >"$work/stdout" 2>"$work/loader" &
pid=$!
wait "$pid" || fail "cube.stl to OBJ: status $? ($(grep -v '^ *[0-9]*:' "$work/loader"))"
inits=$(grep -E "^ *[0-9]+:[[:space:]]+calling init: " "$work/loader")
for module in libassimp voxtrel-export-mesh.so voxtrel-export-read.so; do
  grep -Eq "^ *$pid:.*/$module" <<<"$inits" || fail "cube.stl to OBJ: the program does not load $module"
done
others=$(grep -Ev "^ *$pid:" <<<"$inits")
if ! ldd "$exporter" | grep -q libasan; then
  [[ -z $others ]] || fail "cube.stl to OBJ: the child loads on its own: $others"
fi

# The program itself links neither.
ldd "$exporter" >"$work/ldd" || fail "ldd refuses the exporter"
if grep -E 'libQt6|libassimp' "$work/ldd"; then fail "the exporter links Qt or the 3D library"; fi

# Alone in a folder: the vector outputs as before; the PNG and the 3D formats a write failure
# (status 3) that names the missing module, leaving no file.
cp "$exporter" "$work/alone"
"$work/alone" "$cube" "$out/alone.svg" || fail "the exporter alone does not draw an SVG"
cmp -s "$out/alone.svg" "$out/a.svg" || fail "the exporter alone draws another SVG"
# OPTIONS|OUTPUT|the module it needs
for entry in "|alone.png|voxtrel-export-png.so" "--thumbnail 64|alone.png|voxtrel-export-png.so" \
  "|alone.obj|voxtrel-export-mesh.so"; do
  IFS='|' read -r options file module <<<"$entry"
  # shellcheck disable=SC2086
  "$work/alone" $options "$cube" "$out/$file" 2>"$work/stderr"
  status=$?
  [[ $status -eq 3 ]] || fail "alone, $options $file: status $status, not 3"
  [[ $(wc -l <"$work/stderr") -eq 1 ]] &&
    grep -q "^voxtrel-export: $out/$file: .*cannot find $module in " "$work/stderr" ||
    fail "alone, $options $file: $(cat "$work/stderr")"
  [[ ! -e $out/$file ]] || fail "alone, $options $file: left $file"
done

# A 3D input alone: a load failure (status 1) that names the reader's module (or, in a build
# under AddressSanitizer, which never forks, the import program).
"$work/alone" "$work/cube.stl" "$out/alone.wox" 2>"$work/stderr"
status=$?
[[ $status -eq 1 ]] || fail "alone, cube.stl: status $status, not 1"
[[ $(wc -l <"$work/stderr") -eq 1 ]] &&
  grep -Eq "^voxtrel-export: $work/cube.stl: .*(cannot find voxtrel-export-read.so in |the import program voxtrel-import is not installed)" \
    "$work/stderr" || fail "alone, cube.stl: $(cat "$work/stderr")"

finish "each conversion loads only what it needs"
