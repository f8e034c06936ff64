#!/usr/bin/env python3
"""Serves the browser version's page from the web build folder: only the page's own files.

The build folder holds CMake's and ninja's files too (CMakeCache.txt, .ninja_log, absolute paths
of this machine), which a plain file server would hand to anyone who asks, and WEB_HOST=0.0.0.0
asks the whole network. Any other path, a folder listing included, is 404.
"""
import argparse
import http.server
import os
import sys
import urllib.parse

# What `make web` builds for the page: the page, its script, its program, its content, its
# service worker, its manifest with the icons and screenshots.
PAGE_FILES = {
    "index.html": "text/html; charset=utf-8",
    "index.js": "text/javascript; charset=utf-8",
    "index.wasm": "application/wasm",  # compileStreaming refuses any other type
    "index.data": "application/octet-stream",
    "sw.js": "text/javascript; charset=utf-8",
    "manifest.webmanifest": "application/manifest+json",
    "icon-192.png": "image/png",
    "icon-512.png": "image/png",
    "screenshot-city.png": "image/png",
    "screenshot-map.png": "image/png",
}


def page_file(request_path):
    """The name of the page's file a request asks for, or None."""
    path = urllib.parse.unquote(urllib.parse.urlsplit(request_path).path)
    if path == "/":
        path = "/index.html"
    name = path[1:] if path.startswith("/") else None
    return name if name in PAGE_FILES else None


class PageHandler(http.server.BaseHTTPRequestHandler):
    folder = "."

    def do_GET(self):
        self.serve(with_body=True)

    def do_HEAD(self):
        self.serve(with_body=False)

    def serve(self, with_body):
        name = page_file(self.path)
        body = None
        if name:
            try:
                with open(os.path.join(self.folder, name), "rb") as f:
                    body = f.read()
            except OSError:
                body = None
        if body is None:
            self.send_error(404, "not a file of the page")
            return
        self.send_response(200)
        self.send_header("Content-Type", PAGE_FILES[name])
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        if with_body:
            self.wfile.write(body)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder", help="the web build folder (build-web)")
    parser.add_argument("--bind", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8080)
    args = parser.parse_args()
    PageHandler.folder = args.folder
    server = http.server.ThreadingHTTPServer((args.bind, args.port), PageHandler)
    print(f"serving the page's own files from {args.folder} on {args.bind}:{server.server_port}",
          flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
