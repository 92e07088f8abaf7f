#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# The README's copy of `longhaul --help` is the program's own, word for word.
# Usage: tools/check_readme_help.py LONGHAUL_BINARY SOURCE_DIR
import difflib
import os
import re
import subprocess
import sys

binary, source = sys.argv[1], sys.argv[2]
shown = subprocess.run([binary, "--help"], capture_output=True, text=True, check=True).stdout
readme = open(os.path.join(source, "README.md"), encoding="utf-8").read()
block = re.search(r"## Command line\n\n```\n(.*?)```", readme, re.S)
if not block:
    sys.exit("README.md has no ## Command line block")
if block.group(1) != shown:
    sys.stdout.writelines(difflib.unified_diff(block.group(1).splitlines(True), shown.splitlines(True),
                                               "README.md", "longhaul --help"))
    sys.exit("README.md's copy of --help differs from the program's: paste `longhaul --help` there")
print("README.md's --help is the program's")
