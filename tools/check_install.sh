#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs a build into a temporary prefix and tries it as a player would: the installed binary
# run from another working directory finds its own assets, prints its version and plays the start
# scene headless; an earlier single data folder is moved to the XDG folders with nothing lost; the
# desktop entry and the AppStream metainfo pass their validators; and the installed game's first
# start on a fresh account keeps what the player sets (tools/check_fresh_home.sh).
# Usage: tools/check_install.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(realpath "$1")
src=$(realpath "$2")
tmp=$(mktemp -d "${TMPDIR:-/tmp}/longhaul-install-XXXXXX")
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$tmp/prefix" > "$tmp/install.log"
# Moved as a whole after installing: the binary still finds its assets beside it.
mv "$tmp/prefix" "$tmp/moved"
prefix=$tmp/moved
bin=$prefix/bin/longhaul
for f in share/longhaul/scenes/build.json share/longhaul/icon.png share/applications/com.longhaul.cargotruck.desktop \
         share/metainfo/com.longhaul.cargotruck.metainfo.xml share/man/man6/longhaul.6.gz \
         share/icons/hicolor/scalable/apps/com.longhaul.cargotruck.svg \
         share/icons/hicolor/48x48/apps/com.longhaul.cargotruck.png share/doc/longhaul/LICENSE; do
  [ -f "$prefix/$f" ] || fail "not installed: $f"
done
[ -z "$(find "$prefix/share/longhaul" -name '*.py')" ] || fail "the level generator was installed with the assets"

mkdir -p "$tmp/elsewhere"
cd "$tmp/elsewhere"
unset LONGHAUL_ASSETS XDG_CONFIG_HOME XDG_STATE_HOME XDG_DATA_HOME
export HOME=$tmp/home

version=$(sed -n 's/^project(longhaul VERSION \([0-9.]*\).*/\1/p' "$src/CMakeLists.txt")
[ "$("$bin" --version)" = "longhaul $version" ] || fail "--version printed '$("$bin" --version)', not 'longhaul $version'"
grep -q "<release version=\"$version\"" "$prefix/share/metainfo/com.longhaul.cargotruck.metainfo.xml" ||
  fail "the metainfo's release is not $version"

# The single data folder of earlier versions: progress, settings and an earlier log.
old=$HOME/.local/share/longhaul
mkdir -p "$old"
python3 - "$old/prefs.db" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)")
db.executemany("INSERT INTO prefs VALUES (?, 1)", [("Level%d" % n,) for n in range(2, 6)])
db.commit()
PY
# A typing slip the game reports by name: proof that it read the moved file.
printf '{"screen": {"widht": 800}}\n' > "$old/settings.json"
printf 'info: an earlier run\n' > "$old/longhaul.log"

"$bin" --headless --frames 30 --quiet || fail "the headless run of the start scene failed"

[ "$(cat "$HOME/.config/longhaul/settings.json")" = '{"screen": {"widht": 800}}' ] || fail "the settings were not moved"
log=$HOME/.local/state/longhaul/longhaul.log
[ -f "$log" ] || fail "no log in the state folder"
[ "$(head -n 1 "$log")" = "info: an earlier run" ] || fail "the earlier log was not kept"
grep -q "info: longhaul $version (assets in $prefix/share/longhaul)" "$log" || fail "the log does not name the version and the installed assets"
grep -q "data folders: moved the user settings" "$log" || fail "the move is not in the log"
grep -q "screen.widht" "$log" || fail "the moved settings were not read"
[ ! -e "$old/settings.json" ] && [ ! -e "$old/longhaul.log" ] || fail "the earlier files are still in the data folder"
python3 - "$old/prefs.db" <<'PY' || fail "the saved progress changed"
import sqlite3, sys
rows = dict(sqlite3.connect(sys.argv[1]).execute("SELECT key, value FROM prefs"))
sys.exit(0 if all(rows.get("Level%d" % n) == 1 for n in range(2, 6)) else 1)
PY

# A second start moves nothing more.
"$bin" --headless --frames 1 --quiet
[ "$(grep -c "data folders:" "$log")" = 2 ] || fail "the migration ran twice"

# The manual page names every option --help names.
for option in $("$bin" --help | grep -oE '^  --[a-z-]+'); do
  roff=$(printf '%s' "$option" | sed 's/-/\\-/g')  # roff writes a plain hyphen as \-
  gzip -dc "$prefix/share/man/man6/longhaul.6.gz" | grep -qF -- "$roff" ||
    fail "the manual page lacks $option (dist/longhaul.6.in)"
done

desktop-file-validate "$prefix/share/applications/com.longhaul.cargotruck.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/com.longhaul.cargotruck.metainfo.xml" > "$tmp/appstream.log" ||
  { cat "$tmp/appstream.log"; fail "appstreamcli validate"; }
grep -q '^Comment\[de\]=' "$prefix/share/applications/com.longhaul.cargotruck.desktop" || fail "the desktop entry is not translated"
grep -q 'xml:lang="ru"' "$prefix/share/metainfo/com.longhaul.cargotruck.metainfo.xml" || fail "the metainfo is not translated"
[ -f "$prefix/share/longhaul/locale/de.mo" ] || fail "the message catalogues were not installed"

# A fresh account with the installed game: an option set through the menus, the window moved and
# maximised, all found at the next start (it makes a home and a display of its own).
(cd "$tmp" && bash "$src/tools/check_fresh_home.sh" "$bin") || fail "the fresh home check of the installed game"
echo "install check passed: $prefix"
