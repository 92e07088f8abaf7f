#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Fails when the level generator or a shipped scene names a surface that has no record.

The records are the rows of engine/scene/Surface.h (one per value of `Surface`); the generator's
material-to-surface map is SURFACES in assets/prefabs/levels/make_levels.py, and every "surface"
a scene, prefab or level file gives a collider must be one of the records' names too."""
import importlib.util
import json
import pathlib
import re
import sys

sys.dont_write_bytecode = True  # importing the generator leaves nothing in the source tree

ENUM = re.compile(r"enum class Surface\b[^{]*\{([^}]*)\}")
ROW = re.compile(r'\{\s*\.surface\s*=\s*Surface::(\w+),\s*\.name\s*=\s*"([^"]+)"')


def record_names(root):
    text = (root / "engine" / "scene" / "Surface.h").read_text()
    enum = ENUM.search(text)
    if not enum:
        raise SystemExit("check_surface_names: no enum class Surface in engine/scene/Surface.h")
    values = [v.strip() for v in enum.group(1).split(",") if v.strip() and v.strip() != "Count"]
    rows = ROW.findall(text)
    if [v for v, _ in rows] != values:
        raise SystemExit("check_surface_names: the rows of engine/scene/Surface.h (%s) are not the surfaces (%s)"
                         % (", ".join(v for v, _ in rows), ", ".join(values)))
    return {name for _, name in rows}


def generator_surfaces(root):
    path = root / "assets" / "prefabs" / "levels" / "make_levels.py"
    spec = importlib.util.spec_from_file_location("make_levels", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return getattr(module, "SURFACES", {})


def scene_surfaces(root):
    """(file, object, surface) for every collider surface in the shipped scene files."""
    found = []

    def walk(node, file, obj):
        if isinstance(node, dict):
            obj = node.get("name", obj) if "components" in node or "children" in node else obj
            if isinstance(node.get("surface"), str):
                found.append((file, obj, node["surface"]))
            for v in node.values():
                walk(v, file, obj)
        elif isinstance(node, list):
            for v in node:
                walk(v, file, obj)

    for f in sorted((root / "assets").rglob("*.json")):
        walk(json.loads(f.read_text()), str(f.relative_to(root)), "")
    return found


def main():
    if len(sys.argv) != 2:
        print("usage: check_surface_names.py SOURCE_DIR")
        return 2
    root = pathlib.Path(sys.argv[1])
    names = record_names(root)
    bad = []
    for material, surface in sorted(generator_surfaces(root).items()):
        if surface not in names:
            bad.append('make_levels.py: SURFACES["%s"] is "%s"' % (material, surface))
    for file, obj, surface in scene_surfaces(root):
        if surface not in names:
            bad.append('%s: %s: surface "%s"' % (file, obj, surface))
    for line in bad:
        print(line + ": no such surface (" + ", ".join(sorted(names)) + ")")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
