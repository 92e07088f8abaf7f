#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Fails when the road from a finish to the saved progress forks again.

- Nothing in game/ or app/ finds components with a dynamic_cast or walks every live component:
  the finish zones list themselves with LevelEvents.
- Outside the finish and failure components, which show their own panels, nothing in game/ or
  app/ asks whether a panel is shown: the run and the autopilot hear of a finish or a failure
  from LevelEvents.
- Only game/flow/SavedProgress.cpp writes the player's progress: the store's keys, and the best
  run's replay and ghost files. LevelSession.cpp writes the one other file, the tester's --record.

Every rule is first tried on a line that breaks it, so a rule that has stopped matching fails
the check instead of passing everything."""
import pathlib
import re
import sys

ZONES = {"game/level/levecompleted.cpp", "game/level/Garagegetcrashedcar.cpp",
         "game/level/GETHELICOPTERLEVEL9.cpp", "game/level/LevelFail.cpp",
         "game/level/getrucklevelfail.cpp"}

# (what it catches, pattern, files it may appear in, a line that breaks it)
RULES = [
    ("a dynamic_cast finding components", re.compile(r"\bdynamic_cast\s*<"), set(),
     "if (auto* z = dynamic_cast<levecompleted*>(c)) zone = z;"),
    ("a walk over every live component", re.compile(r"\bcollectLiveComponents\s*\("), set(),
     "engine().collectLiveComponents(live);"),
    ("a panel's visibility read to learn of a finish or failure",
     re.compile(r"[Pp]anel[^;]*?(\.|->)\s*active(InHierarchy|Self)\s*\("), ZONES,
     "if (completionPanel.get().activeInHierarchy()) end(Phase::Won);"),
    ("a write to the saved-progress store", re.compile(r"(\.|->)\s*(setInt|deleteKey|writeTogether)\s*\("),
     {"game/flow/SavedProgress.cpp"}, "prefs().setInt(\"Stars\" + std::to_string(level), stars);"),
    ("a replay or ghost file written", re.compile(r"(\.|->)\s*save\s*\("),
     {"game/flow/SavedProgress.cpp", "game/level/LevelSession.cpp"},
     "const std::string error = path_.save(ghostFile(dataDir, level_));"),
]


def code_of(text):
    """The text without comments and string literals' contents, line for line."""
    text = re.sub(r"/\*.*?\*/", lambda m: "\n" * m.group(0).count("\n"), text, flags=re.S)
    text = re.sub(r'"(\\.|[^"\\\n])*"', '""', text)
    return [re.sub(r"//.*", "", line) for line in text.split("\n")]


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    bad = []
    for what, pattern, _, example in RULES:
        if not pattern.search(code_of(example)[0]):
            bad.append(f"tools/check_finish_path.py: the rule against {what} no longer catches: {example}")
    for top in ("game", "app"):
        for path in sorted((root / top).rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            rel = path.relative_to(root).as_posix()
            text = path.read_text(errors="replace")
            for lineno, (line, shown) in enumerate(zip(code_of(text), text.split("\n")), 1):
                for what, pattern, allowed, _ in RULES:
                    if rel not in allowed and pattern.search(line):
                        bad.append(f"{rel}:{lineno}: {what}: {shown.strip()}")
    for line in bad:
        print(line)
    if bad:
        print(f"{len(bad)} line(s) fork the road from a finish to the saved progress (see docs/ARCHITECTURE.md)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
