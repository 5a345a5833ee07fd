#!/bin/bash
# The layers include one way only: each folder below names the folders it must not include.
# usage: layers_check.sh SOURCE_DIR
cd "$1" || exit 2
rules=(
  "ui:tools/ platform/qt/"
  "output:ui/ tools/"
  "interchange:ui/ tools/ output/ file/ platform/qt/"
  "file:ui/ tools/ output/ interchange/ platform/qt/"
  "model:ui/ tools/ output/ interchange/ file/ platform/qt/"
  "platform:ui/ tools/ output/ interchange/ file/ model/"
)
status=0
for rule in "${rules[@]}"; do
  folder=${rule%%:*}
  for banned in ${rule#*:}; do
    if grep -rn --include='*.cpp' --include='*.h' "^#include \"$banned" "$folder"; then
      echo "$folder/ includes $banned" >&2
      status=1
    fi
  done
done
# Qt stays in the platform's realisation and the PNG renderer; the rest of output/ uses neither.
if grep -rn --include='*.cpp' --include='*.h' --exclude-dir=qt '^#include "\(platform\|output\)/qt/' output; then
  echo "output/ outside output/qt/ includes a Qt part" >&2
  status=1
fi
if grep -rn --include='*.cpp' --include='*.h' --exclude-dir=qt '^#include <Q' model file interchange output platform; then
  echo "Qt included outside platform/qt/ and output/qt/" >&2
  status=1
fi
exit $status
