#!/usr/bin/env bash
# Installs the build into a temporary prefix and packs it as a .deb, and checks both: every
# file in its place, the desktop entry, MIME type, metainfo and manual pages valid to their
# own tools, the file type recognised, the thumbnailer and the installed exporter working,
# and the package's contents, scripts, dependencies and lintian's verdict on it. Nothing is
# installed on the machine.
# Arguments: the build directory, the source directory, the folder of voxtrel-export's
# modules below the prefix, and whether the build is hardened ("yes", the default, or "no").
set -uo pipefail
build=$1
source=$2
modules=$3
hardened=${4:-yes}
source "$(dirname "$0")/../support/check_frame.sh"

expected_files=(
  bin/voxtrel
  bin/voxtrel-export
  libexec/voxtrel/voxtrel-import
  share/applications/voxtrel.desktop
  share/mime/packages/voxtrel.xml
  share/thumbnailers/voxtrel.thumbnailer
  share/metainfo/org.voxtrel.Voxtrel.metainfo.xml
  share/icons/hicolor/scalable/apps/voxtrel.svg
  share/icons/hicolor/16x16/apps/voxtrel.png
  share/icons/hicolor/32x32/apps/voxtrel.png
  share/icons/hicolor/48x48/apps/voxtrel.png
  share/icons/hicolor/256x256/apps/voxtrel.png
  share/man/man1/voxtrel.1.gz
  share/man/man1/voxtrel-export.1.gz
  share/doc/voxtrel/README.md
  share/doc/voxtrel/copyright
  share/doc/voxtrel/changelog.gz
  share/doc/voxtrel/examples/cube.wox
  share/doc/voxtrel/examples/stepped-block.wox
  share/doc/voxtrel/examples/l-bracket.wox
  "$modules/voxtrel-export-png.so"
  "$modules/voxtrel-export-mesh.so"
  "$modules/voxtrel-export-read.so"
)

# desktop_value FILE KEY: the value of KEY in the main group of a desktop or thumbnailer file.
desktop_value() {
  sed -n "s/^$2=//p" "$1" | head -n 1
}

# check_file_type ROOT: the MIME package is valid and, with ROOT/share first among the data
# directories, an example is recognised by its name and a copy without one by its magic.
check_file_type() {
  local root=$1 data=$work/mime-data
  rm -rf "$data"
  mkdir -p "$data/mime"
  cp -r "$root/share/mime/packages" "$data/mime/"
  update-mime-database "$data/mime" 2>"$work/mime.log" ||
    fail "$root: update-mime-database refuses the MIME package: $(cat "$work/mime.log")"
  cp "$root/share/doc/voxtrel/examples/cube.wox" "$work/cube.wox"
  cp "$root/share/doc/voxtrel/examples/cube.wox" "$work/no-extension"
  printf 'KWDRX\r\n0 0\r\n' >"$work/wrong-magic"
  # xdg-mime asks GIO under GNOME; its generic fallback, file(1), knows no data directories.
  local f type
  for f in cube.wox no-extension wrong-magic; do
    type=$(XDG_CURRENT_DESKTOP=GNOME XDG_DATA_DIRS="$data:/usr/share" xdg-mime query filetype \
      "$work/$f" 2>/dev/null)
    if [[ $f == wrong-magic ]]; then
      [[ $type != application/x-voxtrel-object ]] || fail "$root: $f taken for an object file"
    else
      [[ $type == application/x-voxtrel-object ]] || fail "$root: $f is \"$type\", not ours"
    fi
  done
}

# check_thumbnailer ROOT: the thumbnailer's Exec line, run as a file manager runs it, draws
# a PNG of the requested size that is not blank.
check_thumbnailer() {
  local root=$1 entry=$1/share/thumbnailers/voxtrel.thumbnailer
  [[ $(desktop_value "$entry" TryExec) == voxtrel-export ]] || fail "$root: thumbnailer TryExec"
  grep -qx 'MimeType=application/x-voxtrel-object;' "$entry" || fail "$root: thumbnailer MimeType"
  local exec size
  exec=$(desktop_value "$entry" Exec)
  for size in 128 256; do
    local command=${exec//%s/$size}
    command=${command//%i/$work/cube.wox}
    command=${command//%o/$work/thumb.png}
    rm -f "$work/thumb.png"
    # shellcheck disable=SC2086
    PATH="$root/bin:$PATH" $command || fail "$root: the thumbnailer failed: $command"
    local shape
    shape=$(identify -format '%m %w %h %k' "$work/thumb.png" 2>/dev/null)
    read -r kind width height colours <<<"$shape"
    [[ $kind == PNG && $width == "$size" && $height == "$size" ]] ||
      fail "$root: thumbnail $size is \"$shape\""
    [[ ${colours:-0} -ge 2 ]] || fail "$root: the cube's thumbnail $size is blank"
  done
}

# check_tree ROOT: the installed files under ROOT (a prefix).
check_tree() {
  local root=$1
  for f in "${expected_files[@]}"; do
    [[ -f "$root/$f" ]] || fail "$root: $f is missing"
  done
  for f in bin/voxtrel bin/voxtrel-export libexec/voxtrel/voxtrel-import; do
    [[ -x "$root/$f" ]] || fail "$root: $f is not executable"
  done
  for size in 16 32 48 256; do
    file "$root/share/icons/hicolor/${size}x${size}/apps/voxtrel.png" | grep -q "$size x $size" ||
      fail "$root: the ${size}x${size} icon has another size"
  done
  local desktop=$root/share/applications/voxtrel.desktop
  desktop-file-validate "$desktop" || fail "$root: the desktop entry is not valid"
  grep -qx 'Name=Voxtrel' "$desktop" || fail "no Name=Voxtrel"
  grep -qx 'Icon=voxtrel' "$desktop" || fail "no Icon=voxtrel"
  grep -qx 'Exec=voxtrel %f' "$desktop" || fail "no Exec=voxtrel %f"
  grep -q '^MimeType=application/x-voxtrel-object;' "$desktop" || fail "the entry lacks our type"
  grep -q '^Comment\[ru\]=' "$desktop" || fail "no Russian comment"
  grep -qx 'Categories=Graphics;Engineering;' "$desktop" || fail "wrong categories"
  appstreamcli validate --no-net "$root/share/metainfo/org.voxtrel.Voxtrel.metainfo.xml" \
    >"$work/appstream.log" 2>&1 || fail "$root: the metainfo is not valid: $(cat "$work/appstream.log")"
  local page
  for page in voxtrel voxtrel-export; do
    local gz=$root/share/man/man1/$page.1.gz
    gzip -t "$gz" || fail "$root: the manual page $page is no gzip file"
    zcat "$gz" | grep -q "^\.TH ${page^^} 1 " || fail "$root: $page's page is not in section 1"
    # man -l renders it; --warnings turns groff's complaints into text on standard error.
    MANWIDTH=80 LANG=C.UTF-8 man --warnings -l "$gz" >"$work/page.txt" 2>"$work/page.err" ||
      fail "$root: man -l fails on $page"
    [[ ! -s "$work/page.err" ]] || fail "$root: $page's page warns: $(cat "$work/page.err")"
    grep -q '^SYNOPSIS' "$work/page.txt" || fail "$root: $page's page renders no SYNOPSIS"
  done
  for word in PALETTE KEYS FILES ДВОУ ДерГ FTree; do
    MANWIDTH=80 LANG=C.UTF-8 man -l "$root/share/man/man1/voxtrel.1.gz" 2>/dev/null | grep -q "$word" ||
      fail "$root: voxtrel's page says nothing of $word"
  done
  check_file_type "$root"
  check_thumbnailer "$root"
  # The installed exporter draws an installed example.
  local examples=$root/share/doc/voxtrel/examples
  for kind in svg png dxf obj; do
    QT_QPA_PLATFORM=offscreen "$root/bin/voxtrel-export" --view vertices "$examples/cube.wox" \
      "$work/cube.$kind" || fail "$root: the installed exporter failed on .$kind"
    [[ -s "$work/cube.$kind" ]] || fail "$root: no cube.$kind"
    rm -f "$work/cube.$kind"
  done
  # The installed exporter imports through its installed reader: the cube's twelve triangles
  # become its six sides. The installed import program, which the editor starts, answers.
  "$root/bin/voxtrel-export" "$source/tests/interchange/data/cube-12.stl" "$work/cube.wox" ||
    fail "$root: the installed exporter cannot import"
  grep -q '^8 6' "$work/cube.wox" || fail "$root: the imported cube has other counts"
  rm -f "$work/cube.wox"
  # (It writes no file, so its answer goes through a pipe; this shell starts it.)
  "$root/libexec/voxtrel/voxtrel-import" --memory-mib 1024 --cpu-seconds 10 --parent "$$" \
    -- "$source/tests/interchange/data/cube-12.stl" | head -c 4 >"$work/answer"
  [[ $(cat "$work/answer") == VXIM ]] || fail "$root: the import program gives no answer"
  # Every ELF file is hardened as Debian's packages are (hardening-check, from devscripts):
  # stack protector, fortified functions, read-only relocations bound at start, PIE. Not
  # control-flow protection: the C library's start files here carry no IBT mark, so no
  # program linked on this system can have it.
  # The programs and modules are among the files checked, so the check cannot pass on none.
  local elf checked=" "
  if [[ $hardened == yes ]]; then
    while IFS= read -r elf; do
      checked+="${elf#"$root"/} "
      hardening-check --nocfprotection "$elf" >"$work/hardening.log" 2>&1 ||
        fail "$root: ${elf#"$root"/} is not hardened: $(grep -v ': yes' "$work/hardening.log" | tr -s ' \n' ' ')"
    done < <(find "$root" -type f -exec sh -c 'file -b "$1" | grep -q "^ELF"' sh {} \; -print)
    for elf in bin/voxtrel bin/voxtrel-export libexec/voxtrel/voxtrel-import \
      "$modules"/voxtrel-export-{png,mesh,read}.so; do
      [[ $checked == *" $elf "* ]] || fail "$root: $elf was not checked for hardening"
    done
  fi
  # Every program and module finds its libraries, and none carries a search path of its own.
  for f in bin/voxtrel bin/voxtrel-export libexec/voxtrel/voxtrel-import \
    "$modules/voxtrel-export-png.so" "$modules/voxtrel-export-mesh.so" \
    "$modules/voxtrel-export-read.so"; do
    ldd "$root/$f" | grep -q 'not found' && fail "$f: a library is not found"
    readelf -d "$root/$f" | grep -E 'RPATH|RUNPATH' && fail "$f has a library search path"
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
  # The MIME database is rebuilt on installation, as Debian's packages do it.
  dpkg-deb -e "$deb" "$work/control"
  grep -qx 'activate-noawait /usr/share/mime/packages' "$work/control/triggers" ||
    fail "the .deb activates no MIME trigger"
  [[ -x "$work/control/postinst" ]] && grep -q 'update-mime-database /usr/share/mime' \
    "$work/control/postinst" || fail "the .deb's postinst runs no update-mime-database"
  sh -n "$work/control/postinst" || fail "the .deb's postinst is no valid shell script"
  # Debian's own checker finds neither an error nor a warning: the copyright file, the
  # changelog, every installed program and library stripped, the description's lines.
  lintian -I --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 ||
    fail "lintian: $(grep -E '^[EW]: ' "$work/lintian.log" || cat "$work/lintian.log")"
  # Nor a word on hardening, even for information.
  [[ $hardened == yes ]] && grep -E '^[EWI]: .*hardening-' "$work/lintian.log" &&
    fail "lintian finds programs not hardened"
  # Unpacked where a fresh machine would put it, it works as installed.
  dpkg-deb -x "$deb" "$work/root"
  check_tree "$work/root/usr"
fi

finish "install and package checks passed"
