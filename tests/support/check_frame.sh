# The frame that the shell checks share, sourced after their arguments are read: a scratch
# folder removed at exit, a count of failed checks, and the summary that ends the check.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# finish MESSAGE: exits 1 when a check failed, else prints MESSAGE.
finish() {
  if [[ $failures -ne 0 ]]; then
    echo "$failures checks failed"
    exit 1
  fi
  echo "$1"
}
