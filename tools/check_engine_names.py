#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Fails when a name of the game turns up in the engine.

The engine offers mechanisms and the game supplies the names (the sound's SoundSources, scene
data, registration from game code). The names are read from the game itself, so the list never
goes stale: the component classes game/*Module.cpp registers and the operations they offer (but
those named by a plain word, "rain"), and the tags, object names and button names of the shipped
scenes and prefabs. In engine/ none of them may be a string literal, a game class may not
be named in code or comments, and no scene is picked by its build index. Names the engine
registers itself (its own components, fields and operations, the default tag) are the engine's
even when a scene also uses them."""
import json
import pathlib
import re
import sys

REGISTERED = re.compile(r'\badd<\w+>\("(\w+)"')
OPERATION = re.compile(r'\.op\("(\w+)"')
FIELD = re.compile(r'\.field\("(\w+)"')
DEFAULT_TAG = re.compile(r'\btag_\s*=\s*"(\w+)"')
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
WORD = re.compile(r"[A-Za-z_]\w*")
# Picking a scene by its build index: comparing the active index with a number, loading a number.
SCENE_INDEX = [re.compile(r"activeIndex\(\)\s*(?:[=!<>]=?)\s*\d"), re.compile(r"\d\s*(?:[=!<>]=?)\s*\w*activeIndex\(\)"),
               re.compile(r"\.load\(\s*\d+\s*\)"), re.compile(r"\bk\w*Scene\w*\s*=\s*\d")]


def sources(folder):
    return sorted(p for p in folder.rglob("*") if p.suffix in (".cpp", ".h"))


def split_comments(text):
    """The code with its comments blanked (line breaks kept), and each comment with its line."""
    code, comments, i = [], [], 0
    # Literals are matched too, so that "//" inside a string is not taken for a comment.
    for m in re.finditer(r'"(?:[^"\\\n]|\\.)*"|//[^\n]*|/\*.*?\*/', text, re.S):
        code.append(text[i:m.start()])
        if m.group(0).startswith('"'):
            code.append(m.group(0))
        else:
            comments.append((text.count("\n", 0, m.start()) + 1, m.group(0)))
            code.append(re.sub(r"[^\n]", " ", m.group(0)))
        i = m.end()
    code.append(text[i:])
    return "".join(code), comments


def scene_names(assets):
    """Tags, object names and button names of every shipped scene and prefab."""
    tags, objects, buttons = set(), set(), set()

    def walk(node, is_object):
        if isinstance(node, dict):
            if is_object:
                if isinstance(node.get("tag"), str):
                    tags.add(node["tag"])
                if isinstance(node.get("name"), str):
                    objects.add(node["name"])
                    kinds = {c.get("type") for c in node.get("components", []) if isinstance(c, dict)}
                    if "UiButton" in kinds:
                        buttons.add(node["name"])
            for key, value in node.items():
                walk(value, key in ("objects", "children"))
        elif isinstance(node, list):
            for value in node:
                walk(value, is_object)

    for f in sorted(assets.rglob("*.json")):
        data = json.loads(f.read_text())
        # A prefab file is one object, or a list of them.
        walk(data, isinstance(data, dict) and "objects" not in data or isinstance(data, list))
    return tags, objects, buttons


def game_names(root):
    game = root / "game"
    classes, operations = set(), set()
    for f in sources(game):
        text = f.read_text()
        if f.name.endswith("Module.cpp"):
            classes |= set(REGISTERED.findall(text))
        operations |= set(OPERATION.findall(text))
    tags, objects, buttons = scene_names(root / "assets")
    engine_own = set()
    for f in sources(root / "engine"):
        text = f.read_text()
        engine_own |= set(REGISTERED.findall(text)) | set(OPERATION.findall(text)) | set(FIELD.findall(text))
        engine_own |= set(DEFAULT_TAG.findall(text))
    # An operation named by a plain word ("rain", "night") says nothing of the game on its own.
    operations = {o for o in operations if not plain_word(o)}
    names = {n: "a component class of the game" for n in classes}
    for kind, found in (("a tag of the game's scenes", tags), ("a button of the game's scenes", buttons),
                        ("an object name of the game's scenes", objects), ("an operation of the game", operations)):
        for n in found - engine_own:
            names.setdefault(n, kind)
    return names, classes


def plain_word(name):
    """An operation's name that is also an ordinary word ("rain", "night")."""
    return re.fullmatch(r"[A-Z]?[a-z]+", name) is not None


def sentence_word(name):
    """A class name that is also a word at the start of a sentence ("Share of the window")."""
    return re.fullmatch(r"[A-Z][a-z]+", name) is not None


def check(root):
    names, classes = game_names(root)
    if not classes:
        return ["no component classes found in game/*Module.cpp: the check would see nothing"]
    problems = []
    for f in sources(root / "engine"):
        rel = f.relative_to(root)
        text = f.read_text()
        code, comments = split_comments(text)
        for n, line in enumerate(code.splitlines(), 1):
            for literal in LITERAL.findall(line):
                if literal in names:
                    problems.append('%s:%d: "%s" is %s' % (rel, n, literal, names[literal]))
            for w in set(WORD.findall(LITERAL.sub('""', line))):
                if w in classes:
                    problems.append("%s:%d: %s is a component class of the game" % (rel, n, w))
            for pattern in SCENE_INDEX:
                if pattern.search(line):
                    problems.append("%s:%d: a scene picked by its build index" % (rel, n))
        # Comments may use plain words ("Share of the window"), but name no game class and quote
        # no game name.
        for n, body in comments:
            for w in sorted(set(WORD.findall(body))):
                if w in classes and not sentence_word(w):
                    problems.append("%s:%d: the comment names %s, a component class of the game" % (rel, n, w))
            for literal in LITERAL.findall(body):
                if literal in names:
                    problems.append('%s:%d: the comment quotes "%s", %s' % (rel, n, literal, names[literal]))
    return problems


def main():
    if len(sys.argv) != 2:
        print("usage: check_engine_names.py SOURCE_DIR")
        return 2
    problems = check(pathlib.Path(sys.argv[1]))
    for p in problems:
        print(p)
    if problems:
        print("the engine must not know the game's names: let the game register them (see CONTRIBUTING.md)")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
