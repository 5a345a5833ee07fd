#!/usr/bin/env bash
# Installs the build into a temporary prefix and packs it as a .deb, and checks both: every
# file in its place, the desktop entry valid, the installed exporter working, and the
# package's contents and dependencies. Nothing is installed on the machine.
# Arguments: the build directory, the source directory.
set -uo pipefail
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

expected_files=(
  bin/voxtrel
  bin/voxtrel-export
  share/applications/voxtrel.desktop
  share/icons/hicolor/scalable/apps/AIcon.svg
  share/icons/hicolor/16x16/apps/AIcon.png
  share/icons/hicolor/32x32/apps/AIcon.png
  share/icons/hicolor/48x48/apps/AIcon.png
  share/icons/hicolor/256x256/apps/AIcon.png
  share/man/man1/voxtrel-export.1.gz
  share/doc/voxtrel/README.md
  share/doc/voxtrel/examples/cube.wox
  share/doc/voxtrel/examples/stepped-block.wox
  share/doc/voxtrel/examples/l-bracket.wox
)

# check_tree ROOT: the installed files under ROOT (a prefix).
check_tree() {
  local root=$1
  for f in "${expected_files[@]}"; do
    [[ -f "$root/$f" ]] || fail "$root: $f is missing"
  done
  for f in bin/voxtrel bin/voxtrel-export; do
    [[ -x "$root/$f" ]] || fail "$root: $f is not executable"
  done
  for size in 16 32 48 256; do
    file "$root/share/icons/hicolor/${size}x${size}/apps/AIcon.png" | grep -q "$size x $size" ||
      fail "$root: the ${size}x${size} icon has another size"
  done
  desktop-file-validate "$root/share/applications/voxtrel.desktop" ||
    fail "$root: the desktop entry is not valid"
  grep -qx 'Name=Voxtrel' "$root/share/applications/voxtrel.desktop" || fail "no Name=Voxtrel"
  grep -qx 'Icon=AIcon' "$root/share/applications/voxtrel.desktop" || fail "no Icon=AIcon"
  grep -q '^Comment\[ru\]=' "$root/share/applications/voxtrel.desktop" || fail "no Russian comment"
  grep -qx 'Categories=Graphics;Engineering;' "$root/share/applications/voxtrel.desktop" ||
    fail "wrong categories"
  gzip -t "$root/share/man/man1/voxtrel-export.1.gz" || fail "the manual page is no gzip file"
  zcat "$root/share/man/man1/voxtrel-export.1.gz" | grep -q '^\.TH VOXTREL-EXPORT 1 ' ||
    fail "the manual page is not in section 1"
  # The installed exporter draws an installed example.
  local examples=$root/share/doc/voxtrel/examples
  for kind in svg png dxf; do
    QT_QPA_PLATFORM=offscreen "$root/bin/voxtrel-export" --view vertices "$examples/cube.wox" \
      "$work/cube.$kind" || fail "$root: the installed exporter failed on .$kind"
    [[ -s "$work/cube.$kind" ]] || fail "$root: no cube.$kind"
    rm -f "$work/cube.$kind"
  done
  for program in voxtrel voxtrel-export; do
    ldd "$root/bin/$program" | grep -q 'not found' && fail "$program: a library is not found"
  done
}

# 1. cmake --install into a temporary prefix.
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" ||
  fail "cmake --install failed: $(cat "$work/install.log")"
check_tree "$prefix"

# 2. The Debian package.
mkdir -p "$work/pack"
(cd "$work/pack" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/pack") \
  >"$work/cpack.log" 2>&1 || fail "cpack failed: $(tail -20 "$work/cpack.log")"
deb=$(find "$work/pack" -maxdepth 1 -name 'voxtrel_*.deb' | head -n 1)
if [[ -z $deb ]]; then
  fail "no .deb made"
else
  [[ $(dpkg-deb -f "$deb" Package) == voxtrel ]] || fail "package name"
  depends=$(dpkg-deb -f "$deb" Depends)
  echo "Depends: $depends"
  names=$(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*)//; s/ //g' | sort -u)
  for pkg in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libassimp5 fonts-dejavu-core fonts-liberation; do
    grep -Fqx "$pkg" <<<"$names" || fail "Depends lacks $pkg"
  done
  # Every dependency is a Debian package (known to this machine's package database).
  for pkg in $names; do
    dpkg-query -W "$pkg" >/dev/null 2>&1 || fail "dependency $pkg is no known package"
  done
  dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./||' >"$work/contents"
  for f in "${expected_files[@]}"; do
    grep -qx "usr/$f" "$work/contents" || fail "the .deb lacks usr/$f"
  done
  # Unpacked where a fresh machine would put it, it works as installed.
  dpkg-deb -x "$deb" "$work/root"
  check_tree "$work/root/usr"
fi

if [[ $failures -ne 0 ]]; then
  echo "$failures checks failed"
  exit 1
fi
echo "install and package checks passed"
