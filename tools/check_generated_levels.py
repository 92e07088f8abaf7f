#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Fails when the committed level files differ from what the level generator writes now.

Runs assets/prefabs/levels/make_levels.py into a temporary folder with the given terrain_heights
program and compares every file it writes with the committed one."""
import difflib
import pathlib
import subprocess
import sys
import tempfile


def main():
    if len(sys.argv) != 3:
        print("usage: check_generated_levels.py SOURCE_DIR TERRAIN_HEIGHTS")
        return 2
    root = pathlib.Path(sys.argv[1])
    prefabs = root / "assets" / "prefabs"
    with tempfile.TemporaryDirectory() as out:
        subprocess.run([sys.executable, str(prefabs / "levels" / "make_levels.py"), "--heights-tool", sys.argv[2],
                        "--out", out], check=True)
        stale = []
        for made in sorted(pathlib.Path(out).rglob("*")):
            if not made.is_file():
                continue
            rel = made.relative_to(out)
            committed = prefabs / rel
            if made.suffix == ".png":  # the levels' own ground: compared byte for byte
                if not committed.exists() or made.read_bytes() != committed.read_bytes():
                    stale.append(str(rel))
                continue
            new = made.read_text().splitlines(keepends=True)
            old = committed.read_text().splitlines(keepends=True) if committed.exists() else []
            if new != old:
                stale.append(str(rel))
                sys.stdout.writelines(list(difflib.unified_diff(old, new, f"committed/{rel}", f"generated/{rel}"))[:20])
    if stale:
        print("stale generated level files (run make_levels.py and commit): " + ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
