#!/usr/bin/env python3
"""Serves the browser build (build/web/site) on 127.0.0.1 for trying it and for the tests.

Usage: scripts/web-serve.py [--port N] [--dir DIR] [--max-age SECONDS]. Port 0 picks a free one;
the address is printed on the first line of output once the server listens. Files are revalidated
on every use unless --max-age lets the browser keep them that long, as many static hosts do.
"""
import argparse
import functools
import http.server
import os
import sys

TYPES = {
    ".wasm": "application/wasm",
    ".js": "text/javascript",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".data": "application/octet-stream",
    ".png": "image/png",
    ".html": "text/html; charset=utf-8",
}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    max_age = 0

    def end_headers(self):
        self.send_header("Cache-Control", f"max-age={self.max_age}" if self.max_age else "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        if os.environ.get("TESSERA_SERVE_LOG"):
            super().log_message(format, *args)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--dir", default=os.path.join(here, "..", "build", "web", "site"))
    parser.add_argument("--max-age", type=int, default=0)
    options = parser.parse_args()
    Handler.max_age = options.max_age
    if not os.path.exists(os.path.join(options.dir, "index.html")):
        sys.exit(f"web-serve: no page in {options.dir}; build it with scripts/web.sh")
    handler = functools.partial(Handler, directory=options.dir)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", options.port), handler)
    print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
