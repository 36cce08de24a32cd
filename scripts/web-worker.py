#!/usr/bin/env python3
"""Writes the page's service worker into a built site: web/sw.js with every file it keeps for
offline play beside the SHA-256 of its content (an update takes unchanged files from the old
version's cache, and checks what it downloads), and the version, a hash of those and of the
worker's own code, which names the cache. Run it again on a site whose files changed to make a
new version of it.

Usage: scripts/web-worker.py SITE [WORKER] (WORKER: the worker's source, web/sw.js by default).
"""
import hashlib
import json
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
# The page's files the service worker keeps: everything the game needs offline. "./" is the
# page's own address, which serves index.html.
CACHED = ["index.html", "page.js", "tessera.js", "tessera.wasm", "tessera.data", "LevelConfigs.data",
          "manifest.webmanifest", "icon-192.png", "icon-512.png", "icon-maskable-512.png"]


def sha256(path):
    digest = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            digest.update(block)
    return digest.hexdigest()


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    site = sys.argv[1]
    source = sys.argv[2] if len(sys.argv) == 3 else os.path.join(ROOT, "web", "sw.js")
    with open(source, encoding="utf-8") as f:
        worker = f.read()
    files = {name: sha256(os.path.join(site, name)) for name in CACHED}
    files = {"./": files["index.html"], **files}
    listed = json.dumps(files, indent=2)
    version = hashlib.sha256((worker + listed).encode()).hexdigest()[:16]
    worker = worker.replace("@VERSION@", version).replace("@FILES@", listed)
    target = os.path.join(site, "sw.js")
    if not os.path.exists(target) or open(target, encoding="utf-8").read() != worker:
        with open(target, "w", encoding="utf-8") as out:
            out.write(worker)


if __name__ == "__main__":
    main()
