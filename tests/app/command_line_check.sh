#!/usr/bin/env bash
# Runs the editor with command lines it refuses: status 2 and one usage line on standard
# error, before any window is made; and with those that only print.
# Argument: the editor.
set -uo pipefail
editor=$1
source "$(dirname "$0")/../support/check_frame.sh"
err=$work/err
out=$work/out
for args in "a.wox b.wox" "--bogus" "-x a.wox" "a.stl --center"; do
  # shellcheck disable=SC2086
  QT_QPA_PLATFORM=offscreen timeout 120 "$editor" $args 2>"$err" </dev/null >/dev/null
  status=$?
  [[ $status -eq 2 ]] || fail "[$args] gave status $status"
  [[ $(wc -l <"$err") -eq 1 ]] && grep -q '^voxtrel: .*; usage: voxtrel \[FILE\]$' "$err" ||
    fail "[$args] said: $(cat "$err")"
done
# --help and --version: status 0, on standard output, nothing on standard error, no display
# needed.
for entry in "--help|^usage: voxtrel \[FILE\]$" "-h|^usage: voxtrel \[FILE\]$" \
             "--version|^voxtrel [0-9][0-9.]*$"; do
  args=${entry%%|*}
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 120 "$editor" $args \
    2>"$err" </dev/null >"$out"
  status=$?
  [[ $status -eq 0 ]] || fail "[$args] gave status $status"
  [[ ! -s $err ]] && head -n 1 "$out" | grep -q "${entry#*|}" ||
    fail "[$args] printed: $(cat "$out") and said: $(cat "$err")"
done
finish "every command line answered as it should"
