#!/usr/bin/env python3
"""Draws the page's app icons from the game's own art (a cream tile with the first skin's
picture on the first theme), when the staged data changed.

Usage: scripts/web-icons.py SITE DATA (DATA: what scripts/web-assets.py staged).
"""
import json
import os
import subprocess
import sys


def emoji_png(font_path, text):
    """The colour picture of `text` from the emoji font's bitmap strike, as PNG bytes."""
    from fontTools.ttLib import TTFont
    font = TTFont(font_path)
    glyph = font.getBestCmap()[ord(text[0])]
    for strike in font["CBDT"].strikeData:
        if glyph in strike:
            return strike[glyph].imageData
    raise SystemExit(f"web-icons: no picture for {text!r} in {font_path}")


def icon(data, size, target, maskable):
    with open(os.path.join(data, "assets", "skins.json"), encoding="utf-8") as f:
        picture = json.load(f)["items"][0]["sprite"]
    with open(os.path.join(data, "assets", "themes.json"), encoding="utf-8") as f:
        theme = json.load(f)["items"][0]["sprite"]
    emoji = os.path.join(os.path.dirname(target), ".icon-picture.png")
    with open(emoji, "wb") as out:
        out.write(emoji_png(os.path.join(data, "fonts", "NotoColorEmoji.ttf"), picture))
    # The tile as the game draws it (scene.json's face and edge colours), smaller on a maskable
    # icon so the launcher's mask never cuts it.
    tile = size * (0.56 if maskable else 0.78)
    x0, y0 = (size - tile) / 2, (size - tile) / 2 - size * 0.02
    radius, edge = tile * 0.16, tile * 0.075
    pic = int(tile * 0.72)
    subprocess.run([
        "convert", os.path.join(data, "assets", theme), "-resize", f"{size}x{size}^",
        "-gravity", "center", "-extent", f"{size}x{size}",
        "(", "-size", f"{size}x{size}", "xc:none", "-fill", "rgba(46,31,20,0.22)", "-draw",
        f"roundrectangle {x0 + tile*0.04},{y0 + tile*0.08} {x0 + tile*1.04},{y0 + tile*1.08} {radius},{radius}",
        "-blur", f"0x{size/90}", ")", "-composite",
        "-fill", "#e2c796", "-draw", f"roundrectangle {x0},{y0 + edge} {x0 + tile},{y0 + tile + edge} {radius},{radius}",
        "-fill", "#fff8e7", "-draw", f"roundrectangle {x0},{y0} {x0 + tile},{y0 + tile} {radius},{radius}",
        "(", emoji, "-resize", f"{pic}x{pic}", ")", "-gravity", "center", "-geometry",
        f"+0-{int(size*0.02)}", "-composite", "-strip", target], check=True)
    os.remove(emoji)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    site, data = sys.argv[1:]
    for size, name, maskable in ((192, "icon-192.png", False), (512, "icon-512.png", False),
                                 (512, "icon-maskable-512.png", True)):
        target = os.path.join(site, name)
        if not os.path.exists(target) or os.path.getmtime(target) < os.path.getmtime(data + ".stamp"):
            icon(data, size, target, maskable)


if __name__ == "__main__":
    main()
