#!/usr/bin/env bash
# An exporter ended by SIGINT, SIGTERM or SIGHUP while it writes leaves no temporary file and
# the old output as it was, and ends by that signal (status 128 + its number). The write is held
# by construction: the stand-in exporter waits in its first write until the test lets it go,
# which it never does.
# Arguments: the stand-in exporter, the directory of the test objects.
set -uo pipefail
# Job control: the stand-in runs as a job of its own, which does not ignore SIGINT as the
# background commands of a script do.
set -m
exporter=$1
data=$2
source "$(dirname "$0")/../support/check_frame.sh"

# wait_for_temp FOLDER [COUNT]: until COUNT (1 unless given) temporary files of a write are in
# FOLDER, at most 120 seconds.
wait_for_temp() {
  local deadline=$((SECONDS + 120)) temps
  until temps=$(compgen -G "$1/.*.tmp") && (($(wc -l <<<"$temps") >= ${2:-1})); do
    ((SECONDS < deadline)) || return 1
    sleep 0.02
  done
}

# ended PID: waits until PID has ended, at most 120 seconds, and gives its status; 255 after
# ending it by force when it had not.
ended() {
  local deadline=$((SECONDS + 120))
  while kill -0 "$1" 2>/dev/null && ! [[ $(ps -o stat= -p "$1") == Z* ]]; do
    if ((SECONDS >= deadline)); then
      kill -KILL "$1"
      wait "$1"
      return 255
    fi
    sleep 0.02
  done
  wait "$1"
}

for signal in INT TERM HUP; do
  number=$(kill -l "$signal")
  for before in none old; do
    out=$work/$signal-$before
    mkdir -p "$out"
    [[ $before == old ]] && printf 'old output\n' >"$out/a.svg"
    mkfifo "$work/hold"
    # Opened for reading and writing: the stand-in's read then waits, never its open.
    exec 3<>"$work/hold"
    VOXTREL_HOLD_FIFO=$work/hold "$exporter" "$data/square.wox" "$out/a.svg" 2>"$work/stderr" 3>&- &
    pid=$!
    if wait_for_temp "$out"; then
      kill "-$signal" "$pid"
      ended "$pid"
      status=$?
      [[ $status -eq $((128 + number)) ]] || fail "SIG$signal ($before): status $status"
      expected=""
      [[ $before == old ]] && expected="a.svg"
      [[ $(ls -A "$out") == "$expected" ]] || fail "SIG$signal ($before) left: $(ls -A "$out")"
      [[ $before == none || $(cat "$out/a.svg") == "old output" ]] ||
        fail "SIG$signal changed the old output"
    else
      kill -KILL "$pid"
      wait "$pid"
      fail "SIG$signal ($before): the write never began: $(cat "$work/stderr")"
    fi
    exec 3>&-
    rm -f "$work/hold"
  done
done

# An OBJ with its MTL, held in the write of the OBJ once the MTL is written beside it: both
# temporary files go, and the old pair stays as it was.
out=$work/pair
mkdir -p "$out"
printf 'old obj\n' >"$out/a.obj"
printf 'old mtl\n' >"$out/a.mtl"
mkfifo "$work/hold"
exec 3<>"$work/hold"
VOXTREL_HOLD_FIFO=$work/hold VOXTREL_HOLD_FILE=2 "$exporter" "$data/square.wox" "$out/a.obj" \
  2>"$work/stderr" 3>&- &
pid=$!
if wait_for_temp "$out" 2; then
  kill -TERM "$pid"
  ended "$pid"
  status=$?
  [[ $status -eq 143 ]] || fail "the pair: status $status: $(cat "$work/stderr")"
  [[ $(ls -A "$out" | tr '\n' ' ') == "a.mtl a.obj " ]] || fail "the pair left: $(ls -A "$out")"
  [[ $(cat "$out/a.obj") == "old obj" && $(cat "$out/a.mtl") == "old mtl" ]] ||
    fail "the pair was changed"
else
  kill -KILL "$pid"
  ended "$pid"
  fail "the pair's writes never began: $(ls -A "$out") $(cat "$work/stderr")"
fi
exec 3>&-
rm -f "$work/hold"

# Let go, the same write ends as any other.
out=$work/let-go
mkdir -p "$out"
mkfifo "$work/hold"
exec 3<>"$work/hold"
VOXTREL_HOLD_FIFO=$work/hold "$exporter" "$data/square.wox" "$out/a.svg" 2>"$work/stderr" 3>&- &
pid=$!
wait_for_temp "$out" || fail "the let-go write never began"
exec 3>&-
ended "$pid"
status=$?
[[ $status -eq 0 ]] || fail "the let-go write: status $status: $(cat "$work/stderr")"
[[ $(ls -A "$out") == "a.svg" ]] && grep -q '<svg' "$out/a.svg" || fail "the let-go write: $(ls -A "$out")"

finish "every ending signal removed the write's temporary file"
