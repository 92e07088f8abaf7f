#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the .deb with CPack and tries it on a clean Debian: a minimal Debian made with
# debootstrap in a folder of ours (kept for the next run), the package installed there with apt,
# which must find every dependency the package declares, then the game run as a plain user from
# its menu entry's command: --version, a headless run of the start scene, the menu in a window
# on a virtual display (build/deb-check-menu.png), and a first start on a fresh account under a
# window manager (tools/check_fresh_home.sh: an option changed through the menus, the window moved,
# both found at the next start). lintian must find nothing but notes in the package.
# Takes a few minutes the first time (debootstrap), so it is not part of ./test. Needs root.
# Usage: tools/check_deb.sh [CHROOT_DIR]   (default build/deb-chroot; LONGHAUL_JOBS=N for the build)
# The package is made in build/check-release, the Release build ./test checks, with its flags.
set -euo pipefail
cd "$(dirname "$0")/.."
[ "$(id -u)" -eq 0 ] || { echo "tools/check_deb.sh needs root (debootstrap, chroot)" >&2; exit 2; }
for tool in debootstrap dpkg-shlibdeps lintian; do
  command -v "$tool" > /dev/null || { echo "installing what $tool needs"; apt-get install -y -qq debootstrap dpkg-dev lintian; }
done
root=$(realpath -m "${1:-build/deb-chroot}")
build=build/check-release
suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
# The same Debian mirror this machine's apt uses.
mirror=$(cat /etc/apt/sources.list.d/*.sources /etc/apt/sources.list 2> /dev/null |
         grep -oE '^(URIs:|deb) +[a-z]+://[^ ]+' | grep -v security | head -n 1 | awk '{print $2}' || true)
[ -n "$mirror" ] || { echo "no Debian mirror found in the apt sources" >&2; exit 2; }

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLONGHAUL_TESTS=OFF -DLONGHAUL_BENCH=ON > /dev/null
cmake --build "$build" -j "${LONGHAUL_JOBS:-6}" --target longhaul
rm -f "$build"/longhaul_*.deb
(cd "$build" && cpack -G DEB > cpack.log) || { cat "$build/cpack.log"; exit 1; }
deb=$(ls "$build"/longhaul_*.deb)
echo "package: $deb"
dpkg-deb --field "$deb" Package Version Depends Recommends
contents=$(dpkg-deb --contents "$deb")
grep -q ' ./usr/games/longhaul$' <<< "$contents" || { echo "the binary is not in /usr/games" >&2; exit 1; }
# Errors and warnings fail; notes (I:) and the like are reported only.
lintian --fail-on error,warning "$deb" || { echo "lintian found errors or warnings in $deb" >&2; exit 1; }

if [ ! -x "$root/usr/bin/apt-get" ]; then
  echo "making a minimal Debian $suite in $root"
  debootstrap --variant=minbase "$suite" "$root" "$mirror" > "$root.debootstrap.log" 2>&1 ||
    { tail -n 20 "$root.debootstrap.log"; exit 1; }
fi
cleanup() { umount "$root/proc" 2> /dev/null || true; }
trap cleanup EXIT
mount -t proc proc "$root/proc"
cp /etc/resolv.conf "$root/etc/resolv.conf" 2> /dev/null || true
# Start from a system without the game, whatever an earlier run left.
chroot "$root" sh -c 'dpkg -r longhaul > /dev/null 2>&1 || true'
cp "$deb" "$root/tmp/longhaul.deb"
chroot "$root" apt-get update -qq
chroot "$root" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends /tmp/longhaul.deb \
  > "$root.install.log" 2>&1 || { tail -n 30 "$root.install.log"; exit 1; }
chroot "$root" sh -c 'id player > /dev/null 2>&1 || useradd -m player'

exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/com.longhaul.cargotruck.desktop")
# A player's PATH as Debian's login gives it (/etc/login.defs), /usr/games included.
player=(runuser -u player -- env PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games)
echo "menu entry runs: $exec_line"
chroot "$root" "${player[@]}" sh -c "cd /tmp && $exec_line --version"
chroot "$root" "${player[@]}" sh -c "cd /tmp && $exec_line --headless --frames 120 --quiet"
chroot "$root" "${player[@]}" sh -c 'test -f ~/.local/state/longhaul/longhaul.log && test -f ~/.local/share/longhaul/prefs.db'
test -f "$root/usr/share/man/man6/longhaul.6.gz"
# And in a window, on a virtual display (Xvfb is the test's, not the game's): a screenshot of the menu.
chroot "$root" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends xvfb xauth \
  >> "$root.install.log" 2>&1 || { tail -n 30 "$root.install.log"; exit 1; }
rm -f "$root/tmp/longhaul-menu.png"
chroot "$root" "${player[@]}" sh -c \
  "cd /tmp && SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1280x720x24' $exec_line --scene 1 --frames 90 --screenshot /tmp/longhaul-menu.png --quiet"
[ -s "$root/tmp/longhaul-menu.png" ] || { echo "no screenshot from the windowed run" >&2; exit 1; }
cp "$root/tmp/longhaul-menu.png" build/deb-check-menu.png
echo "windowed run: build/deb-check-menu.png"
# A fresh account: no XDG variables, an empty home, openbox on a virtual display.
chroot "$root" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends openbox xdotool \
  wmctrl x11-utils python3 >> "$root.install.log" 2>&1 || { tail -n 30 "$root.install.log"; exit 1; }
cp tools/check_fresh_home.sh "$root/tmp/check_fresh_home.sh"
chroot "$root" "${player[@]}" bash /tmp/check_fresh_home.sh /usr/games/longhaul
echo "the .deb installs and runs on a clean Debian $suite"
