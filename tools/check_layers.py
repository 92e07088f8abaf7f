#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Fails when a source file includes a header from a layer it may not use.

The table below is the one docs/ARCHITECTURE.md draws: each layer lists the layers it may include.
CMake enforces the same table for .cpp files (each layer only sees the headers of the layers it
links); this check also covers headers nobody compiles on their own and the tests."""
import pathlib
import re
import sys

LAYERS = {
    "engine/core": [],
    "engine/data": ["engine/core"],
    "engine/scene": ["engine/core", "engine/data"],
    "engine/input": ["engine/core", "engine/data"],
    "engine/ui": ["engine/core", "engine/data", "engine/scene", "engine/input"],
    "engine/physics": ["engine/core", "engine/data", "engine/scene"],
    "engine/audio": ["engine/core", "engine/data"],
    "engine/store": ["engine/core", "engine/data"],
    "engine/services": ["engine/core", "engine/data"],
    "engine/ads": ["engine/core", "engine/data"],
    "engine/desktop": ["engine/core"],  # the desktop's platform
}
SUBSYSTEMS = ["engine/input", "engine/ui", "engine/physics", "engine/audio", "engine/store",
              "engine/services", "engine/ads"]
BASE = ["engine/core", "engine/data", "engine/scene"]
LAYERS["engine/runtime"] = BASE + SUBSYSTEMS
LAYERS["engine/gl"] = BASE + ["engine/input", "engine/ui"]  # it draws the UI's ImGui lists
LAYERS["engine/window"] = BASE + SUBSYSTEMS + ["engine/runtime", "engine/gl"]
LAYERS["engine/scenario"] = BASE + SUBSYSTEMS + ["engine/runtime"]
LAYERS["game"] = BASE + SUBSYSTEMS
LAYERS["app"] = list(LAYERS) + ["game"]
LAYERS["tools"] = BASE
LAYERS["bench"] = LAYERS["app"] + ["tests"]  # the benchmarks borrow the test engine
# The headless test program links without GL; the window client's tests have a program of their own.
LAYERS["tests"] = [l for l in LAYERS["app"] if l not in ("engine/gl", "engine/window")] + ["tests"]
LAYERS["tests/render"] = LAYERS["app"] + ["tests"]

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def layer_of(rel):
    best = None
    for name in LAYERS:
        if rel == name or rel.startswith(name + "/"):
            if best is None or len(name) > len(best):
                best = name
    return best


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    bad = []
    for top in ("engine", "game", "app", "bench", "tests", "tools"):
        for path in sorted((root / top).rglob("*")):
            if path.suffix not in (".h", ".cpp", ".cc", ".hpp"):
                continue
            rel = path.relative_to(root).as_posix()
            mine = layer_of(rel)
            if mine is None:
                bad.append(f"{rel}: in no layer (add its folder to tools/check_layers.py)")
                continue
            for lineno, inc in ((m.string[:m.start()].count("\n") + 1, m.group(1))
                                for m in INCLUDE.finditer(path.read_text(errors="replace"))):
                target = layer_of(inc)
                if target is None or target == mine:
                    continue
                if target not in LAYERS[mine]:
                    bad.append(f"{rel}:{lineno}: {mine} may not include {inc} ({target})")
    for line in bad:
        print(line)
    if bad:
        print(f"{len(bad)} include(s) cross the layers the wrong way")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
