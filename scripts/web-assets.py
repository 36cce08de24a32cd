#!/usr/bin/env python3
"""Stages the assets for the page from a built assets folder (the desktop build's).

Usage: scripts/web-assets.py SRC DST. Copies what the game reads and leaves out the build's own
files. DST is rewritten only where something changed, and DST.stamp is touched then, so the
page's data file is repacked only when the assets changed.
"""
import filecmp
import os
import shutil
import sys

# The build system's files that live in the same folder as the built assets.
SKIP_NAMES = {"CMakeFiles", "Makefile", "cmake_install.cmake", "CTestTestfile.cmake", "build.ninja"}
SKIP_SUFFIXES = (".stamp",)


def wanted(name):
    return name not in SKIP_NAMES and not name.endswith(SKIP_SUFFIXES)


def stage(src, dst):
    """Returns whether anything in DST changed."""
    kept = set()
    changed = False
    for folder, dirs, files in os.walk(src):
        dirs[:] = sorted(d for d in dirs if wanted(d))
        rel = os.path.relpath(folder, src)
        os.makedirs(os.path.join(dst, rel), exist_ok=True)
        for name in sorted(files):
            if not wanted(name):
                continue
            source = os.path.join(folder, name)
            target = os.path.normpath(os.path.join(dst, rel, name))
            kept.add(target)
            if not os.path.exists(target) or not filecmp.cmp(source, target, shallow=False):
                shutil.copy2(source, target)
                changed = True
    for folder, _, files in os.walk(dst):
        for name in files:
            path = os.path.normpath(os.path.join(folder, name))
            if path not in kept:
                os.remove(path)
                changed = True
    return changed


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    # The stamp beside DST tells the build to repack the page's data.
    stamp = os.path.normpath(sys.argv[2]) + ".stamp"
    if stage(sys.argv[1], sys.argv[2]) or not os.path.exists(stamp):
        with open(stamp, "w"):
            pass
