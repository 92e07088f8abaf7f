#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Fails when the renderer or the window calls OpenGL that OpenGL ES 3.0 (WebGL 2) lacks.

One set of GL sources serves the desktop's OpenGL 3.3 core and OpenGL ES: every GL function the
code of engine/gl and engine/window names must be one OpenGL ES 3.0 declares, and every GL
constant one it (or an extension the code asks for at run time) defines. The few desktop-only
names the code may use behind the platform's answer (GlContextSpec::desktopGl()) are listed below.
"""
import pathlib
import re
import sys

# Desktop-only names used only where the platform says the GL is desktop GL.
DESKTOP_ONLY = {
    "GL_MULTISAMPLE": "GlWindow enables multisampling only on desktop GL; ES always multisamples",
}

FUNCTION_DECL = re.compile(r"\b(gl[A-Z]\w*)\s*\(")
CONSTANT_DEF = re.compile(r"^\s*#\s*define\s+(GL_[A-Z0-9_]+)\s", re.M)
CALL = re.compile(r"\b(gl[A-Z]\w*)\s*\(")
CONSTANT = re.compile(r"\b(GL_[A-Z0-9_]+)\b")
COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.S)


def names(headers, pattern):
    found = set()
    for h in headers:
        if h.exists():
            found |= set(pattern.findall(h.read_text(errors="replace")))
    return found


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    include = pathlib.Path(sys.argv[2] if len(sys.argv) > 2 else "/usr/include")
    desktop = [include / "GL" / "gl.h", include / "GL" / "glext.h"]
    es = [include / "GLES3" / "gl3.h"]
    es_extensions = [include / "GLES2" / "gl2ext.h"]
    if not all(h.exists() for h in desktop + es):
        print(f"GL headers missing under {include} (Debian: libgl-dev, libgles-dev)")
        return 1
    desktop_functions = names(desktop, FUNCTION_DECL)
    es_functions = names(es, FUNCTION_DECL)
    desktop_constants = names(desktop, CONSTANT_DEF)
    es_constants = names(es + es_extensions, CONSTANT_DEF)
    bad = []
    for folder in ("engine/gl", "engine/window"):
        for path in sorted((root / folder).glob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            text = COMMENT.sub(lambda m: "\n" * m.group(0).count("\n"), path.read_text(errors="replace"))
            rel = path.relative_to(root).as_posix()
            for lineno, line in enumerate(text.splitlines(), 1):
                for name in CALL.findall(line):
                    if name in desktop_functions and name not in es_functions and name not in DESKTOP_ONLY:
                        bad.append(f"{rel}:{lineno}: {name} is desktop OpenGL only")
                for name in CONSTANT.findall(line):
                    if name in desktop_constants and name not in es_constants and name not in DESKTOP_ONLY:
                        bad.append(f"{rel}:{lineno}: {name} is desktop OpenGL only")
    for line in bad:
        print(line)
    if bad:
        print(f"{len(bad)} use(s) of OpenGL that OpenGL ES 3.0 lacks: use the common call, or ask the platform"
              " (GlContextSpec::desktopGl()) and list the name in tools/check_gl_es.py")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
