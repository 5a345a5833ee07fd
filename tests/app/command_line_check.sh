#!/usr/bin/env bash
# Runs the editor with command lines it refuses: status 2 and one usage line on standard
# error, before any window is made; and with those that only print.
# Argument: the editor.
set -uo pipefail
editor=$1
err=$(mktemp)
trap 'rm -f "$err"' EXIT
failures=0
for args in "a.wox b.wox" "--bogus" "-x a.wox" "a.stl --center"; do
  # shellcheck disable=SC2086
  QT_QPA_PLATFORM=offscreen timeout 120 "$editor" $args 2>"$err" </dev/null >/dev/null
  status=$?
  if [[ $status -ne 2 ]]; then echo "FAIL: [$args] gave status $status"; failures=$((failures + 1)); fi
  if [[ $(wc -l <"$err") -ne 1 ]] || ! grep -q '^voxtrel: .*; usage: voxtrel \[FILE\]$' "$err"; then
    echo "FAIL: [$args] said: $(cat "$err")"
    failures=$((failures + 1))
  fi
done
# --help and --version: status 0, on standard output, nothing on standard error, no display
# needed.
out=$(mktemp)
trap 'rm -f "$err" "$out"' EXIT
for entry in "--help|^usage: voxtrel \[FILE\]$" "-h|^usage: voxtrel \[FILE\]$" \
             "--version|^voxtrel [0-9][0-9.]*$"; do
  args=${entry%%|*}
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 120 "$editor" $args \
    2>"$err" </dev/null >"$out"
  status=$?
  if [[ $status -ne 0 ]]; then echo "FAIL: [$args] gave status $status"; failures=$((failures + 1)); fi
  if [[ -s $err ]] || ! head -n 1 "$out" | grep -q "${entry#*|}"; then
    echo "FAIL: [$args] printed: $(cat "$out") and said: $(cat "$err")"
    failures=$((failures + 1))
  fi
done
exit $((failures > 0))
