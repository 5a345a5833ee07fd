#!/usr/bin/env bash
# The exporter's line styles and DXF units as outside readers see them: the DXF read by ezdxf.
# Arguments: the exporter, the examples folder, the python3 that has ezdxf.
set -uo pipefail
exporter=$1
examples=$2
python=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$(dirname "$0")/../support/check_frame.sh"

# export ARGS...: runs the exporter; a failure or a hang fails the check.
export_ok() {
  timeout 60 "$exporter" "$@" 2>"$work/stderr" || fail "exporter failed: $* ($(cat "$work/stderr"))"
}

# The lines of a DXF as ezdxf reads them, sorted: "LINE layer length x1 y1 x2 y2".
dxf_lines() {
  "$python" "$here/dxf_lines.py" "$1" >"$work/read.txt" 2>"$work/read.err" ||
    fail "ezdxf could not read $1: $(cat "$work/read.err")"
  grep -q '^ERRORS 0$' "$work/read.txt" || fail "ezdxf found errors in $1"
  grep '^LINE ' "$work/read.txt" | sort
}

# In the object's units a CAD program measures the cube: its twelve edges, each drawn by the
# two faces that hold it, are 100 long upright and 100 * sqrt(0.866^2 + 0.5^2) across; the
# vertex at the origin is at the drawing's origin and the top face lies above it.
export_ok --units model "$examples/cube.wox" "$work/cube.dxf"
dxf_lines "$work/cube.dxf" >"$work/cube.txt"
[[ $(wc -l <"$work/cube.txt") -eq 24 ]] || fail "cube in the object's units: not 24 lines"
[[ $(grep -c '^LINE BLACK 100 ' "$work/cube.txt") -eq 8 ]] || fail "cube: not 8 upright edges of 100"
[[ $(grep -c '^LINE BLACK 99.998 ' "$work/cube.txt") -eq 16 ]] || fail "cube: not 16 edges of 99.998"
grep -q '^LINE BLACK 100 0 100 0 0$' "$work/cube.txt" || fail "cube: no edge from (0, 100) down to the origin"
grep -q '^LINE BLACK 99.998 0 0 -86.6 -50$' "$work/cube.txt" || fail "cube: x axis not to the lower left"
# The same drawing in pixels stays on whole pixels, y up from the canvas's lower edge.
export_ok "$examples/cube.wox" "$work/pixels.dxf"
dxf_lines "$work/pixels.dxf" | grep -q '^LINE BLACK 100 320 240 320 340$' ||
  fail "cube in pixels: no upright edge from (320, 240)"

# Hidden lines dashed: the cube's twelve edges once each, the three that meet at the hidden
# corner (the origin, the farthest from the viewer) on HIDDEN, drawn with the dashed line type
# the file defines; removed, only the nine seen edges, and no dashed line type.
export_ok --hidden dashed --units model "$examples/cube.wox" "$work/dashed.dxf"
dxf_lines "$work/dashed.dxf" >"$work/dashed.txt"
grep -qx 'LTYPE DASHED 4 -3' "$work/read.txt" || fail "dashed: no line type DASHED of 4 and -3"
grep -qx 'LAYER HIDDEN DASHED' "$work/read.txt" || fail "dashed: layer HIDDEN is not drawn DASHED"
grep -qx 'LAYER VISIBLE CONTINUOUS' "$work/read.txt" || fail "dashed: no continuous layer VISIBLE"
[[ $(grep -c '^LINE VISIBLE ' "$work/dashed.txt") -eq 9 ]] || fail "dashed: not 9 visible edges"
[[ $(grep -c '^LINE HIDDEN ' "$work/dashed.txt") -eq 3 ]] || fail "dashed: not 3 hidden edges"
[[ $(grep '^LINE HIDDEN ' "$work/dashed.txt" | grep -c ' 0 0\( \|$\)') -eq 3 ]] ||
  fail "dashed: the hidden edges do not all meet at the origin"
export_ok --hidden removed --edges sharp "$examples/cube.wox" "$work/removed.dxf"
dxf_lines "$work/removed.dxf" >"$work/removed.txt"
[[ $(grep -c '^LINE VISIBLE ' "$work/removed.txt") -eq 9 && $(wc -l <"$work/removed.txt") -eq 9 ]] ||
  fail "removed: not the 9 seen edges alone"
grep -q '^LTYPE DASHED' "$work/read.txt" && fail "removed: a dashed line type with no dashed line"

finish "all line style checks passed"
