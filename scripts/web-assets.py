#!/usr/bin/env python3
"""Stages the page's data from a built assets folder (the desktop build's), made small for a
phone's download.

Usage: scripts/web-assets.py SRC DST. Writes DST/assets (the game's /assets) and DST/fonts (the
fonts the game opens from /usr/share/fonts):
- sounds are compressed to Ogg Vorbis (the game reads .ogg as it reads .wav);
- the painted themes are scaled to a quarter (their thumbnails to half): soft gradients that the
  game stretches to the screen anyway;
- the colour emoji font keeps only the pictures the game shows: every non-ASCII character of the
  authored data and of the game's own texts (its PNG strike is the picture atlas).
- the layouts (LevelConfigs, most of the files) go to DST/LevelConfigs.data, a package the page
  downloads after its first frame: a little-endian 32-bit length, that many bytes of a JSON
  index [[file name, size], ...], then the files' bytes in the index's order.
Only what changed is redone; DST.stamp is touched then, so the page's data is repacked only when
its assets changed.
"""
import glob
import json
import os
import shutil
import struct
import subprocess
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
FONTS = [
    "/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf",
    "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
]
EMOJI_FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
# The build system's files that live in the same folder as the built assets.
SKIP_NAMES = {"CMakeFiles", "Makefile", "cmake_install.cmake", "CTestTestfile.cmake", "build.ninja"}
SKIP_SUFFIXES = (".stamp",)
# Debian's Python, where python3-fonttools is installed.
PYTHON = "/usr/bin/python3"
# Asset folders the page downloads after its first frame, each as DST/<folder>.data.
LATER = ["LevelConfigs"]


def wanted(name):
    return name not in SKIP_NAMES and not name.endswith(SKIP_SUFFIXES)


def stale(target, sources):
    if not os.path.exists(target):
        return True
    newest = max(os.path.getmtime(s) for s in sources)
    return os.path.getmtime(target) < newest


def copy(source, target):
    shutil.copy2(source, target)


def to_ogg(source, target):
    subprocess.run(["oggenc", "--quiet", "-q", "3", "-o", target, source], check=True)


def scaled(percent):
    def scale(source, target):
        subprocess.run(["convert", source, "-resize", f"{percent}%", "-strip",
                        "-define", "png:compression-level=9", target], check=True)
    return scale


def plan(src):
    """(source, target relative to DST/assets, how) for every asset."""
    for folder, dirs, files in os.walk(src):
        dirs[:] = sorted(d for d in dirs if wanted(d))
        rel = os.path.relpath(folder, src)
        for name in sorted(files):
            if not wanted(name):
                continue
            source = os.path.join(folder, name)
            target = os.path.normpath(os.path.join(rel, name))
            top = target.split(os.sep)[0]
            if top in LATER:
                continue
            if top == "Sounds" and name.endswith(".wav"):
                yield source, target[:-4] + ".ogg", to_ogg
            elif top == "Themes" and name.endswith(".png"):
                yield source, target, scaled(50 if name.endswith("_thumb.png") else 25)
            else:
                yield source, target, copy


def read_bytes(path):
    if not os.path.exists(path):
        return None
    with open(path, "rb") as f:
        return f.read()


def package(folder):
    """The bytes of the package of every file in `folder`, in the order of their numbers."""
    def order(name):
        stem = name.split(".")[0]
        return (0, int(stem), name) if stem.isdigit() else (1, 0, name)
    names = sorted((n for n in os.listdir(folder) if wanted(n)), key=order)
    blobs = []
    for name in names:
        with open(os.path.join(folder, name), "rb") as f:
            blobs.append(f.read())
    index = json.dumps([[n, len(b)] for n, b in zip(names, blobs)], separators=(",", ":")).encode()
    return struct.pack("<I", len(index)) + index + b"".join(blobs)


def shown_characters():
    """Every non-ASCII character of the authored data and of the game's own sources."""
    files = [f for f in glob.glob(os.path.join(ROOT, "assets", "**", "*.json"), recursive=True)
             if os.sep + "LevelConfigs" + os.sep not in f]
    for pattern in ("*.cpp", "*.h"):
        files += glob.glob(os.path.join(ROOT, "src", "**", pattern), recursive=True)
    chars = set()
    for f in files:
        with open(f, encoding="utf-8") as text:
            chars.update(c for c in text.read() if ord(c) > 127)
    return files, "".join(sorted(chars))


def stage(src, dst):
    """Returns whether anything in DST changed."""
    changed = False
    kept = set()
    assets = os.path.join(dst, "assets")
    for source, rel, how in plan(src):
        target = os.path.join(assets, rel)
        kept.add(target)
        if stale(target, [source]):
            os.makedirs(os.path.dirname(target), exist_ok=True)
            how(source, target)
            changed = True

    for folder in LATER:
        target = os.path.join(dst, folder + ".data")
        kept.add(target)
        packed = package(os.path.join(src, folder))
        if read_bytes(target) != packed:
            with open(target, "wb") as out:
                out.write(packed)
            changed = True

    fonts = os.path.join(dst, "fonts")
    os.makedirs(fonts, exist_ok=True)
    for font in FONTS:
        target = os.path.join(fonts, os.path.basename(font))
        kept.add(target)
        if stale(target, [font]):
            copy(font, target)
            changed = True
    sources, chars = shown_characters()
    emoji = os.path.join(fonts, os.path.basename(EMOJI_FONT))
    kept.add(emoji)
    text_file = os.path.join(dst, "emoji-text.txt")
    previous = open(text_file, encoding="utf-8").read() if os.path.exists(text_file) else None
    if previous != chars or stale(emoji, [EMOJI_FONT]):
        with open(text_file, "w", encoding="utf-8") as out:
            out.write(chars)
        subprocess.run([PYTHON, "-m", "fontTools.subset", EMOJI_FONT, f"--text-file={text_file}",
                        "--layout-features=*", f"--output-file={emoji}"], check=True)
        changed = True
    kept.add(text_file)

    for folder, _, files in os.walk(dst, topdown=False):
        for name in files:
            path = os.path.join(folder, name)
            if path not in kept:
                os.remove(path)
                changed = True
        if folder != dst and not os.listdir(folder):
            os.rmdir(folder)
    return changed


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    dst = os.path.normpath(sys.argv[2])
    stamp = dst + ".stamp"
    if stage(sys.argv[1], dst) or not os.path.exists(stamp):
        with open(stamp, "w"):
            pass
