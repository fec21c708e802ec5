#!/usr/bin/env bash
# Installs the program's package with its Depends alone into a clean
# Debian 12 root and checks, with fontconfig's own matching, that every face
# the windows draw with resolves to itself in its style: no other family,
# no regular face standing in for a bold one, no upright one for a slanted
# one. Twice: on Debian 12 as it is, and as on Debian 13 and later, where
# fonts-liberation 2 no longer holds Liberation Sans Narrow and the package
# fonts-liberation-sans-narrow does (both made here from Debian 12's
# fonts-liberation, offered in a local archive beside Debian's).
# Usage (as root): faces_in_clean_root.sh DEB [ROOT_TARBALL]
# ROOT_TARBALL defaults to the one scripts/debian-build keeps; without it,
# or without root, the check is skipped.
set -euo pipefail
deb=$(realpath "$1")
tarball=${2:-${QUIZ_ROOT_CACHE:-/var/cache/veldran-quiz}/bookworm-buildd.tar}
if [ "$(id -u)" -ne 0 ] || [ ! -f "$tarball" ]; then
  echo "faces in a clean root: skipped (needs root and the clean root $tarball)"
  exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# The faces, as the layouts' substitutes ask for them (ui/units.cpp), and the
# default interface face: family and style.
faces=(
  "DejaVu Sans|regular"
  "DejaVu Sans|bold"
  "DejaVu Sans|bold:italic"
  "Liberation Sans Narrow|regular"
  "Liberation Sans Narrow|bold"
  "Liberation Sans|regular"
  "Liberation Sans|bold"
)

# faces_resolve ROOT: every face above, matched by the root's fontconfig
# (its fc-match, which the package fontconfig adds: it brings no face). The
# style is the face file's own: fontconfig's synthetic rules set the match's
# weight and slant to the ones asked for when they slant or embolden
# another face.
faces_resolve() {
  local root=$1 face family asked weight slant got family_got style status=0
  for face in "${faces[@]}"; do
    family=${face%%|*}
    asked=${face#*|}
    weight=regular
    slant=roman
    [[ $asked == *bold* ]] && weight=bold
    [[ $asked == *italic* ]] && slant=italic
    got=$(in_root "$root" fc-match -f '%{family[0]}|%{style[0]}|%{file}\n' \
      "$family:weight=$weight:slant=$slant")
    IFS='|' read -r family_got style _ <<<"$got"
    local bold=no slanted=no
    [[ $style == *Bold* ]] && bold=yes
    [[ $style == *Oblique* || $style == *Italic* ]] && slanted=yes
    if [ "$family_got" != "$family" ] || [ "$bold" != "$([ "$weight" = bold ] && echo yes || echo no)" ] ||
       [ "$slanted" != "$([ "$slant" = italic ] && echo yes || echo no)" ]; then
      echo "  $family ($asked) resolves to: ${got//|/, }"
      status=1
    fi
  done
  return "$status"
}

# in_root ROOT COMMAND...: the command chrooted into the root with its /proc.
in_root() {
  unshare --mount --propagation private --fork -- bash -c '
    root=$1; shift
    mount -t proc proc "$root/proc" && exec env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin \
      LC_ALL=C.UTF-8 DEBIAN_FRONTEND=noninteractive chroot "$root" "$@"' in_root "$@"
}

# fresh_root NAME: the clean root unpacked afresh, the package beside it.
fresh_root() {
  local root=$work/$1
  mkdir -p "$root"
  tar --extract --file="$tarball" --directory="$root" --numeric-owner
  cp "$deb" "$root/tmp/"
  echo "$root"
}

install_package() {
  local root=$1
  in_root "$root" sh -c "apt-get update -qq && apt-get install -y -qq --no-install-recommends \
    /tmp/${deb##*/} && apt-get install -y -qq --no-install-recommends fontconfig" \
    >"$root.log" 2>&1 </dev/null ||
    { tail -n 20 "$root.log"; return 1; }
}

report() {
  if [ "$2" -eq 0 ]; then
    echo "ok    faces resolve to themselves: $1"
  else
    echo "FAIL  faces resolve to themselves: $1"
    failed=$((failed + 1))
  fi
}

# Debian 12 as it is.
root=$(fresh_root bookworm)
status=0
install_package "$root" && faces_resolve "$root" || status=$?
report "Debian 12, Depends only" "$status"

# As on Debian 13: fonts-liberation 2 without the Narrow faces, and the
# Narrow faces in a package of their own.
root=$(fresh_root trixie)
archive=$root/srv/archive
mkdir -p "$archive" "$work/unpacked"
(cd "$work" && apt-get download -qq fonts-liberation)
dpkg-deb -R "$work"/fonts-liberation_*.deb "$work/unpacked/wide"
cp -a "$work/unpacked/wide" "$work/unpacked/narrow"
find "$work/unpacked/wide" -name 'LiberationSansNarrow*' -delete
find "$work/unpacked/narrow" ! -type d ! -path '*/DEBIAN/*' ! -name 'LiberationSansNarrow*' -delete
rm -f "$work"/unpacked/*/DEBIAN/conffiles "$work"/unpacked/*/DEBIAN/md5sums
sed -i 's/^Version: .*/Version: 1:2.1.5-1/' "$work/unpacked/wide/DEBIAN/control"
sed -i 's/^Package: .*/Package: fonts-liberation-sans-narrow/; s/^Version: .*/Version: 1:1.07.6-1/' \
  "$work/unpacked/narrow/DEBIAN/control"
sed -i '/^Provides:/d; /^Replaces:/d; /^Breaks:/d' "$work"/unpacked/*/DEBIAN/control
dpkg-deb -b -Zxz "$work/unpacked/wide" "$archive/fonts-liberation.deb" >/dev/null
dpkg-deb -b -Zxz "$work/unpacked/narrow" "$archive/fonts-liberation-sans-narrow.deb" >/dev/null
(cd "$archive" && dpkg-scanpackages . /dev/null 2>/dev/null >Packages)
echo "deb [trusted=yes] file:/srv/archive ./" >"$root/etc/apt/sources.list.d/as-on-trixie.list"
status=0
install_package "$root" && faces_resolve "$root" || status=$?
if [ "$status" -eq 0 ] &&
   ! in_root "$root" dpkg-query -W -f='${Version}\n' fonts-liberation | grep -q '^1:2'; then
  echo "  apt did not take the fonts-liberation 2 of the local archive"
  status=1
fi
report "as on Debian 13 (Liberation Sans Narrow in fonts-liberation-sans-narrow)" "$status"

[ "$failed" -eq 0 ]
