#!/usr/bin/env bash
# Runs the built exporter as a user does: exit statuses, messages, the files it leaves, and
# the DXF read back by ezdxf.
# Arguments: the exporter, the directory of the test objects, the python3 that has ezdxf.
set -uo pipefail
exporter=$1
data=$2
python=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$(dirname "$0")/../support/check_frame.sh"

# run EXPECTED-STATUS ARGS...: runs the exporter with stdout and stderr kept in the work dir.
# A run that hangs is stopped and fails.
run() {
  local expected=$1
  shift
  timeout 60 "$exporter" "$@" >"$work/stdout" 2>"$work/stderr"
  local status=$?
  [[ $status -eq $expected ]] || fail "status $status, not $expected: $* ($(cat "$work/stderr"))"
}

square=$data/square.wox
out=$work/out
mkdir -p "$out"

# Usage errors: status 2, one line on standard error, no file.
usage_cases=(
  ""
  "$square"
  "$square $out/a.jpg"
  "$square $out/a"
  "--bogus $square $out/a.svg"
  "--view $square $out/a.svg"
  "--view face:abc $square $out/a.svg"
  "--view face:0 $square $out/a.svg"
  "--rotate xyq $square $out/a.svg"
  "--rotate $square $out/a.svg"
  "$square $out/a.svg $out/b.svg"
  "--view=side $square $out/a.svg"
  "--fit=yes $square $out/a.svg"
  "$square -"
  "--format jpg $square -"
  "--format obj $square -"
)
for args in "${usage_cases[@]}"; do
  # shellcheck disable=SC2086
  run 2 $args
  [[ $(wc -l <"$work/stderr") -eq 1 ]] || fail "usage for [$args] is not one line: $(cat "$work/stderr")"
  grep -q '^voxtrel-export: .*usage: voxtrel-export ' "$work/stderr" || fail "no usage for [$args]"
done
[[ -z $(ls -A "$out") ]] || fail "usage errors left files: $(ls -A "$out")"
# The synopsis names the option that standard output asks for.
run 2 "$square" -
grep -qF ' [--format EXT] INPUT OUTPUT' "$work/stderr" || fail "the usage names no --format: $(cat "$work/stderr")"

# Help and version: on standard output, nothing on standard error.
run 0 --help
grep -q '^usage: voxtrel-export \[--view' "$work/stdout" || fail "--help prints no synopsis"
[[ ! -s $work/stderr ]] || fail "--help wrote to standard error: $(cat "$work/stderr")"
run 0 --version
grep -qx 'voxtrel-export [0-9][0-9.]*' "$work/stdout" || fail "--version printed: $(cat "$work/stdout")"
[[ ! -s $work/stderr ]] || fail "--version wrote to standard error: $(cat "$work/stderr")"

# OUTPUT - is standard output, in the format --format names: the same bytes as the file that
# its extension names, and nothing written beside. --option=value is --option value.
for ext in svg png dxf pdf wox; do
  run 0 --view vertices "$square" "$out/file.$ext"
  run 0 --view=vertices --format "$ext" "$square" -
  cmp -s "$work/stdout" "$out/file.$ext" || fail "- as .$ext differs from the file"
  # (Qt may say something of its own when the PNG output starts it.)
  grep -q '^voxtrel-export:' "$work/stderr" && fail "- as .$ext: $(cat "$work/stderr")"
  rm "$out/file.$ext"
done
[[ -z $(ls -A "$out") ]] || fail "standard output left files: $(ls -A "$out")"
# A pipe to an outside reader, as a user's shell gives it.
"$exporter" --format=svg "$square" - 2>"$work/stderr" | rsvg-convert -o "$work/piped.png" ||
  fail "the SVG piped to rsvg-convert: $(cat "$work/stderr")"
[[ $(head -c 8 "$work/piped.png" | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a ]] ||
  fail "rsvg-convert made no PNG of the piped SVG"
# A standard output that cannot be written: status 3 and the reason.
if [[ -w /dev/full ]]; then
  "$exporter" --format svg "$square" - >/dev/full 2>"$work/stderr"
  status=$?
  [[ $status -eq 3 && $(cat "$work/stderr") == "voxtrel-export: -: No space left on device" ]] ||
    fail "a full standard output: status $status, $(cat "$work/stderr")"
fi

# Load failures: status 1, one line "voxtrel-export: PATH: what is wrong", no output. A FIFO
# with no writer and a device are refused, not waited on or read.
mkfifo "$work/fifo.wox"
load_cases=(
  "$work/absent.wox|No such file or directory"
  "$work|Is a directory"
  "$work/fifo.wox|Not a regular file"
  "/dev/zero|Not a regular file"
  "$data/wrong-magic.wox|File KWDR data has unknown format"
)
for entry in "${load_cases[@]}"; do
  input=${entry%%|*}
  for ext in svg png dxf wox; do
    run 1 "$input" "$out/a.$ext"
    [[ $(cat "$work/stderr") == "voxtrel-export: $input: ${entry#*|}" ]] ||
      fail "input $input: $(cat "$work/stderr")"
  done
done
[[ -z $(ls -A "$out") ]] || fail "load failures left files: $(ls -A "$out")"

# A model reads only the files beside it: one naming a file outside its folder is refused, and
# nothing of that file reaches an output. The same model naming a copy in its folder shows
# the file's corners, so a refused one would have shown them too.
# The corners (11, 12, 13), (21, 12, 13) and (31, 32, 33): a triangle with an area, so that it is
# written.
corners='\x00\x00\x30\x41\x00\x00\x40\x41\x00\x00\x50\x41\x00\x00\xa8\x41\x00\x00\x40\x41'
corners+='\x00\x00\x50\x41\x00\x00\xf8\x41\x00\x00\x00\x42\x00\x00\x04\x42'
mkdir -p "$work/model/sub"
printf "$corners" >"$work/secret.bin"
printf "$corners" >"$work/model/sub/inside.bin"
printf 'newmtl kept\nKd 0.1 0.2 0.3\n' | tee "$work/secret.mtl" >"$work/model/sub/inside.mtl"
gltf_naming() {
  printf '{"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],"nodes":[{"mesh":0}],'
  printf '"meshes":[{"primitives":[{"attributes":{"POSITION":0}}]}],"buffers":[{"byteLength":36,"uri":"%s"}],' "$1"
  printf '"bufferViews":[{"buffer":0,"byteOffset":0,"byteLength":36}],"accessors":[{"bufferView":0,'
  printf '"componentType":5126,"count":3,"type":"VEC3","min":[11,12,13],"max":[31,32,33]}]}'
}
for entry in "up|../secret" "absolute|$work/secret" "uri|file://$work/secret" "inside|sub/inside"; do
  gltf_naming "${entry#*|}.bin" >"$work/model/${entry%%|*}.gltf"
  printf 'mtllib %s\nv 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl kept\nf 1 2 3\n' "${entry#*|}.mtl" \
    >"$work/model/${entry%%|*}.obj"
done
for entry in "up|../secret" "absolute|$work/secret" "uri|file://$work/secret"; do
  for ext in gltf obj; do
    [[ $ext == gltf ]] && named=bin || named=mtl
    for out_ext in obj svg wox; do
      run 1 --triangles "$work/model/${entry%%|*}.$ext" "$out/a.$out_ext"
      [[ $(cat "$work/stderr") == "voxtrel-export: $work/model/${entry%%|*}.$ext: the model names a file outside its folder: ${entry#*|}.$named" ]] ||
        fail "model naming ${entry#*|}.$named: $(cat "$work/stderr")"
    done
  done
done
[[ -z $(ls -A "$out") ]] || fail "models naming files outside left files: $(ls -A "$out")"
# Read as stored (glTF is Y-up and would be turned), so the corner is found as written.
run 0 --triangles --up z "$work/model/inside.gltf" "$out/inside.obj"
grep -qx 'v 11 12 13' "$out/inside.obj" || fail "the buffer beside the model is not read: $(cat "$out/inside.obj")"
run 0 --triangles "$work/model/inside.obj" "$out/inside.obj"
rm -f "$out"/inside.*

# A model of lines or points only is refused with what it holds, and nothing is written.
printf 'v 0 0 0\nv 1 0 0\nv 1 1 0\nl 1 2 3 1\n' >"$work/lines.obj"
printf 'v 0 0 0\nv 1 0 0\np 1\np 2\nl 1 2\n' >"$work/points.obj"
for entry in "lines.obj|3 lines, 0 points" "points.obj|1 line, 2 points"; do
  run 1 "$work/${entry%%|*}" "$out/faceless.obj"
  [[ $(cat "$work/stderr") == "voxtrel-export: $work/${entry%%|*}: the model has no faces: ${entry#*|}" ]] ||
    fail "model without faces ${entry%%|*}: $(cat "$work/stderr")"
done
[[ -z $(ls -A "$out") ]] || fail "models without faces left files: $(ls -A "$out")"

# Outputs that cannot be written: status 3, the reason, nothing left behind, an old file kept.
mkdir "$out/taken.svg"
for ext in svg png dxf wox; do
  run 3 "$square" "$out/missing/a.$ext"
  # The last line: Qt may say something of its own first when the PNG output starts it.
  [[ $(tail -n 1 "$work/stderr") == "voxtrel-export: $out/missing/a.$ext: No such file or directory" ]] ||
    fail "no reason for .$ext: $(cat "$work/stderr")"
done
run 3 "$square" "$out/taken.svg"
[[ $(cat "$work/stderr") == "voxtrel-export: $out/taken.svg: Is a directory" ]] ||
  fail "directory output: $(cat "$work/stderr")"
# A turn that overflows a coordinate is not saved as an object file.
run 3 --rotate y "$data/huge.wox" "$out/huge.wox"
[[ $(cat "$work/stderr") == "voxtrel-export: $out/huge.wox: vertex 2 has a coordinate that is not a finite number after --rotate" ]] ||
  fail "overflowing turn: $(cat "$work/stderr")"
[[ $(ls -A "$out") == "taken.svg" && -z $(ls -A "$out/taken.svg") ]] ||
  fail "write failures left files: $(ls -A "$out")"
rmdir "$out/taken.svg"

# The vector outputs and the object file never start Qt: a platform that does not exist
# would stop the program if they did.
for ext in svg dxf wox; do
  QT_QPA_PLATFORM=no-such-platform run 0 --view vertices "$square" "$out/q.$ext"
done
# The PNG output needs no display and no platform named.
env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY "$exporter" "$square" "$out/q.png" \
  2>"$work/stderr" || fail "PNG without a display: $(cat "$work/stderr")"
[[ $(head -c 8 "$out/q.png" | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a ]] ||
  fail "q.png is no PNG file"
[[ -z $(ls -A "$out" | grep -v '^q\.\(svg\|dxf\|wox\|png\)$') ]] || fail "stray files: $(ls -A "$out")"

# The DXF as a CAD reader sees it: the square's vertex view, Y pointing up from the lower edge
# of the 640 x 480 canvas. The reader adds the layer Defpoints of its own.
run 0 --view vertices "$square" "$out/square.dxf"
if "$python" "$here/read_dxf.py" "$out/square.dxf" >"$work/dxf.txt" 2>"$work/dxf.err"; then
  expected="VERSION AC1009 ERRORS 0
LAYER 0 7
LAYER BLACK 7
LAYER BLUE 5
LAYER LABELS 7
LAYER Defpoints 7
LINE BLACK 320 240 233 190
LINE BLACK 233 190 320 140
LINE BLACK 320 140 406 190
LINE BLACK 406 190 320 240
POINT BLUE 320 240
TEXT LABELS 325 240 8 1
POINT BLUE 233 190
TEXT LABELS 238 190 8 2
POINT BLUE 320 140
TEXT LABELS 325 140 8 3
POINT BLUE 406 190
TEXT LABELS 411 190 8 4"
  diff <(echo "$expected") "$work/dxf.txt" >"$work/dxf.diff" || fail "DXF as read: $(cat "$work/dxf.diff")"
else
  fail "ezdxf could not read the DXF: $(cat "$work/dxf.err")"
fi

# The rotation view on its own layer colour.
run 0 --view rotation --fit "$square" "$out/red.dxf"
"$python" "$here/read_dxf.py" "$out/red.dxf" | grep -c '^LINE RED ' | grep -qx 4 ||
  fail "rotation view: not 4 red lines"

finish "all exporter command-line checks passed"
