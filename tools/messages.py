#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# The game's message catalogues, with GNU gettext's tools. Every text a player reads is collected
# into po/longhaul.pot: from the C++ (xgettext: tr("…"), trn("…", "…", n), toTranslate("…")), from
# the scene and prefab files (each UiText's text, the splash's title and subtitle), from the level
# briefs of the level catalogue, and from the desktop entry and the AppStream metainfo. Each
# language's po/<code>.po is merged with it (msgmerge), and compiled (msgfmt --check) into
# assets/locale/<code>.mo, which the game reads.
#
#   python3 tools/messages.py update     # after adding or changing a text: rewrite the .pot, the
#                                        # .po files (new texts untranslated) and the .mo files
#   python3 tools/messages.py check      # what the ctest runs: fails naming each message a
#                                        # catalogue lacks, with its language, and any file that is
#                                        # not what `update` would write
import json
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PO = os.path.join(ROOT, "po")
LOCALE = os.path.join(ROOT, "assets", "locale")
TEMPLATE = os.path.join(PO, "longhaul.pot")
SOURCES = ["engine", "game", "app"]
DIST = ["dist/com.longhaul.cargotruck.desktop", "dist/com.longhaul.cargotruck.metainfo.xml.in"]
HEADER = """# The texts of Longhaul for its players.
# SPDX-License-Identifier: CC-BY-4.0
msgid ""
msgstr ""
"Project-Id-Version: longhaul\\n"
"MIME-Version: 1.0\\n"
"Content-Type: text/plain; charset=UTF-8\\n"
"Content-Transfer-Encoding: 8bit\\n"
"""


def languages():
    with open(os.path.join(PO, "LINGUAS"), encoding="utf-8") as f:
        return [w for line in f for w in line.split("#")[0].split()]


def po_string(s):
    return '"' + s.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n") + '"'


def is_words(text):
    # A number, an arrow or a pause sign is no text to translate.
    return re.search(r"[A-Za-z]{2}", text) is not None


def scene_messages():
    """(text, where) for every player text of the scene and prefab files and the level briefs."""
    found = []
    assets = os.path.join(ROOT, "assets")
    for folder, _, files in sorted(os.walk(assets)):
        for name in sorted(files):
            if not name.endswith(".json") or name == "settings.json" or name == "materials.json":
                continue
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, ROOT)
            with open(path, encoding="utf-8") as f:
                data = json.load(f)

            def walk(node):
                if isinstance(node, dict):
                    kind = node.get("type")
                    if kind == "UiText" and node.get("translate", True) and is_words(node.get("text", "")):
                        found.append((node["text"], rel))
                    if kind == "SplashScreen":
                        for field in ("subtitle",):  # the title is the game's name
                            if is_words(node.get(field, "")):
                                found.append((node[field], rel))
                    if "level" in node and is_words(node.get("brief", "") if isinstance(node.get("brief"), str) else ""):
                        found.append((node["brief"], rel))
                    for v in node.values():
                        walk(v)
                elif isinstance(node, list):
                    for v in node:
                        walk(v)

            walk(data)
    return found


def write_template(out):
    """Writes the full template to `out`."""
    with tempfile.TemporaryDirectory() as tmp:
        cpp = []
        for top in SOURCES:
            for folder, _, files in os.walk(os.path.join(ROOT, top)):
                cpp += [os.path.relpath(os.path.join(folder, f), ROOT) for f in files if f.endswith((".cpp", ".h"))]
        code_pot = os.path.join(tmp, "code.pot")
        subprocess.run(["xgettext", "--from-code=UTF-8", "--language=C++", "--keyword=", "--keyword=tr",
                        "--keyword=trn:1,2", "--keyword=toTranslate",
                        "--sort-by-file", "--no-wrap",
                        "--omit-header", "-o", code_pot] + sorted(cpp), cwd=ROOT, check=True)
        scene_pot = os.path.join(tmp, "scenes.pot")
        seen = {}
        for text, where in scene_messages():
            seen.setdefault(text, []).append(where)
        with open(scene_pot, "w", encoding="utf-8") as f:
            f.write(HEADER)
            for text, places in seen.items():
                f.write("\n#: %s\nmsgid %s\nmsgstr \"\"\n" % (" ".join(sorted(set(places))), po_string(text)))
        dist_pot = os.path.join(tmp, "dist.pot")
        its = "/usr/share/gettext/its/metainfo.its"
        subprocess.run(["xgettext", "--language=Desktop", "--no-wrap", "--omit-header", "-o", dist_pot, DIST[0]],
                       cwd=ROOT, check=True)
        meta_pot = os.path.join(tmp, "meta.pot")
        subprocess.run(["xgettext", "--its=" + its, "--no-wrap", "--omit-header", "-o", meta_pot, DIST[1]],
                       cwd=ROOT, check=True)
        parts = [scene_pot] + [p for p in (code_pot, dist_pot, meta_pot) if os.path.exists(p)]
        subprocess.run(["msgcat", "--use-first", "--no-wrap", "-o", out] + parts, check=True)


def messages_of(po):
    """{msgid: (translated, fuzzy)} of a .po or .pot file, read with msgcat's help."""
    out = subprocess.run(["msgcat", "--no-wrap", "--no-location", po], capture_output=True, text=True, check=True).stdout
    entries = {}
    for block in out.split("\n\n"):
        lines = block.strip().split("\n")
        fuzzy = any(l.startswith("#,") and "fuzzy" in l for l in lines)
        if any(l.startswith("#~") for l in lines):
            continue
        cur, fields = None, {}
        for l in lines:
            m = re.match(r'^(msgid|msgid_plural|msgstr(?:\[\d+\])?) (".*")$', l)
            if m:
                cur = m.group(1)
                fields[cur] = json.loads(m.group(2))
            elif l.startswith('"') and cur:
                fields[cur] += json.loads(l)
        if "msgid" not in fields or fields["msgid"] == "":
            continue
        strs = [v for k, v in fields.items() if k.startswith("msgstr")]
        entries[fields["msgid"]] = (bool(strs) and all(strs), fuzzy)
    return entries


def compile_po(po, out):
    subprocess.run(["msgfmt", "--check", "--no-hash", "-o", out, po], check=True)


def update():
    write_template(TEMPLATE)
    os.makedirs(LOCALE, exist_ok=True)
    for lang in languages():
        po = os.path.join(PO, lang + ".po")
        if not os.path.exists(po):
            subprocess.run(["msginit", "--no-translator", "--no-wrap", "-l", lang + ".UTF-8", "-i", TEMPLATE,
                            "-o", po], check=True)
        subprocess.run(["msgmerge", "--quiet", "--update", "--backup=none", "--no-wrap", "--no-fuzzy-matching", po,
                        TEMPLATE], check=True)
        compile_po(po, os.path.join(LOCALE, lang + ".mo"))


def check():
    problems = []
    with tempfile.TemporaryDirectory() as tmp:
        fresh = os.path.join(tmp, "longhaul.pot")
        write_template(fresh)
        wanted = messages_of(fresh)
        if set(messages_of(TEMPLATE)) != set(wanted):
            problems.append("po/longhaul.pot is not the texts the game has now (run: python3 tools/messages.py update)")
        for lang in languages():
            po = os.path.join(PO, lang + ".po")
            if not os.path.exists(po):
                problems.append("%s: no po/%s.po" % (lang, lang))
                continue
            have = messages_of(po)
            for msgid in wanted:
                translated, fuzzy = have.get(msgid, (False, False))
                if msgid not in have:
                    problems.append("%s: missing message %s" % (lang, po_string(msgid)))
                elif not translated or fuzzy:
                    problems.append("%s: untranslated message %s" % (lang, po_string(msgid)))
            mo = os.path.join(tmp, lang + ".mo")
            r = subprocess.run(["msgfmt", "--check", "--no-hash", "-o", mo, po], capture_output=True, text=True)
            if r.returncode != 0:
                problems.append("%s: msgfmt --check: %s" % (lang, r.stderr.strip()))
                continue
            shipped = os.path.join(LOCALE, lang + ".mo")
            if not os.path.exists(shipped) or open(shipped, "rb").read() != open(mo, "rb").read():
                problems.append("%s: assets/locale/%s.mo is not po/%s.po compiled (run: python3 tools/messages.py "
                                "update)" % (lang, lang, lang))
    for p in problems:
        print(p)
    if problems:
        print("%d problems with the message catalogues" % len(problems))
        return 1
    print("every catalogue has every message: %s" % ", ".join(languages()))
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 2 or sys.argv[1] not in ("update", "check"):
        print(__doc__ if __doc__ else "usage: tools/messages.py update|check", file=sys.stderr)
        sys.exit(2)
    sys.exit(update() or 0 if sys.argv[1] == "update" else check())
