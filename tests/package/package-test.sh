#!/usr/bin/env bash
# The Debian package of a build: made by CPack into a folder of the test's own, unpacked with
# dpkg-deb into a temporary root, where the game runs headless and keeps its data in XDG's data
# folder; its files are where the desktop looks (the icons at their sizes, the content as the
# sources hold it), its dependencies name the package of every library the game links, and
# desktop-file-validate, appstreamcli, man and lintian find no fault (lintian no warning either).
# Then `cmake --install` to another PREFIX under a DESTDIR, as `make install` runs it: the game
# runs from there too.
#   package-test.sh BUILD_DIR SOURCE_DIR VERSION APP_ID
set -euo pipefail
build=$1 source=$2 version=$3 id=$4
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

cpack --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.log" ||
  { cat "$tmp/cpack.log" >&2; exit 1; }
arch=$(dpkg --print-architecture)
deb="$tmp/out/loopline_${version}_${arch}.deb"
[[ -f $deb ]] || { fail "no $(basename "$deb") among: $(ls "$tmp/out")"; exit 1; }
[[ $(dpkg-deb -f "$deb" Package Version Architecture | tr '\n' ' ') == \
  "Package: loopline Version: $version Architecture: $arch " ]] ||
  fail "control fields: $(dpkg-deb -f "$deb" Package Version Architecture | tr '\n' ' ')"
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"

root="$tmp/root"
dpkg-deb -x "$deb" "$root"
game="$root/usr/games/loopline"
share="$root/usr/share"

# Where each file belongs, and that the content is the sources' own.
for path in "$game" "$share/applications/$id.desktop" "$share/metainfo/$id.metainfo.xml" \
  "$share/man/man6/loopline.6.gz" "$share/doc/loopline/copyright" \
  "$share/doc/loopline/changelog.gz"; do
  [[ -f $path ]] || fail "missing ${path#"$root"/}"
done
[[ -x $game ]] || fail "the game is not executable"
diff -r "$source/content" "$share/loopline/content" >&2 || fail "the content differs from content/"
for size in 64 128 256; do
  icon="$share/icons/hicolor/${size}x${size}/apps/$id.png"
  # A PNG's width and height: big-endian words at bytes 16 and 20.
  read -r w h < <(od -An -tu4 --endian=big -j16 -N8 "$icon" 2>/dev/null || echo "none none")
  [[ "$w x $h" == "$size x $size" ]] || fail "icon $size: $w x $h"
done
control=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -vx '\./' | LC_ALL=C sort | tr '\n' ' ')
[[ $control == "./control ./md5sums " ]] || fail "control archive: $control"

# Played from the unpacked root, from another working folder: the content is found beside the
# executable's folder, the data goes to XDG's data folder, and the root is left as it was.
before=$(find "$root" -printf '%p %s %T@\n' | sort)
out=$(cd / && XDG_DATA_HOME="$tmp/xdg" "$game" --headless --frames 10 --seed 1 2>&1) ||
  fail "the unpacked game failed: $out"
[[ $out == *"headless: 10 frames, 0.2 s game time, scene Game"* ]] || fail "the run printed: $out"
[[ -f $tmp/xdg/loopline/prefs.sqlite ]] || fail "no prefs.sqlite in XDG_DATA_HOME/loopline"
[[ $(find "$root" -printf '%p %s %T@\n' | sort) == "$before" ]] ||
  fail "the run wrote into the root"

# Every library the game links itself (its NEEDED entries, found where ldd finds them) comes from
# a package its Depends names.
depends=$(dpkg-deb -f "$deb" Depends)
needed=$(objdump -p "$game" | awk '$1 == "NEEDED" { print $2 }')
[[ -n $needed ]] || fail "objdump finds no library the game links"
found=$(ldd "$game")
for lib in $needed; do
  path=$(awk -v lib="$lib" '$1 == lib && $2 == "=>" { print $3 }' <<<"$found")
  [[ -n $path ]] || { fail "ldd does not find $lib"; continue; }
  pkg=$(dpkg -S "$path" 2>/dev/null || dpkg -S "$(readlink -f "$path")" 2>/dev/null || true)
  pkg=${pkg%%:*}
  [[ ", $depends," == *", $pkg "* || ", $depends," == *", $pkg,"* ]] ||
    fail "$lib comes from $pkg, which Depends ($depends) leaves out"
done
[[ $depends == *fonts-dejavu-core* ]] || fail "Depends leaves out the faces: $depends"

# The newest release of the AppStream data is this version, and the validators pass.
grep -q "<release version=\"$version\"" "$share/metainfo/$id.metainfo.xml" ||
  fail "the metainfo's releases do not name $version"
run() {
  local what=$1
  shift
  local said
  if ! said=$("$@" 2>&1); then
    fail "$what: $said"
  elif [[ -n $said ]]; then
    echo "$what: $said"
  fi
}
run desktop-file-validate desktop-file-validate "$share/applications/$id.desktop"
run appstreamcli appstreamcli validate --no-net --pedantic --strict \
  "$share/metainfo/$id.metainfo.xml"
warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
  man --warnings -E UTF-8 -l -Tutf8 -Z "$share/man/man6/loopline.6.gz" 2>&1 >/dev/null) || true
[[ -z $warnings ]] || fail "man: $warnings"
# lintian: no error and no warning (what it says below that is printed).
tags=$(lintian --display-level '>=warning' "$deb" 2>&1 | grep -v '^running with root' || true)
lintian --fail-on error,warning "$deb" >/dev/null 2>&1 || fail "lintian: $tags"
echo "lintian, below warning: $(lintian --display-info --pedantic "$deb" 2>/dev/null |
  awk '{ print $1 " " $3 }' | sort -u | tr '\n' ' ')"

# make install's step: another PREFIX, under a DESTDIR; the game finds its content there too.
DESTDIR="$tmp/dest" cmake --install "$build" --prefix /opt/loopline >"$tmp/install.log"
out=$("$tmp/dest/opt/loopline/games/loopline" --headless --frames 10 --data-dir "$tmp/d" 2>&1) ||
  fail "the game installed in a DESTDIR failed: $out"
[[ -f $tmp/dest/opt/loopline/share/loopline/content/map.json ]] ||
  fail "no content under DESTDIR/PREFIX/share/loopline"

if [[ $failures -gt 0 ]]; then
  echo "$failures failure(s)" >&2
  exit 1
fi
echo "package and install: all checks passed"
