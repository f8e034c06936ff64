#!/usr/bin/env python3
"""`make web-serve`'s server on a web build folder of its own making: the page's files are served,
the build's own files, folder listings and paths out of the folder are not."""
import os
import subprocess
import sys
import tempfile
import urllib.error
import urllib.request

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SERVER = os.path.join(ROOT, "scripts", "web-serve.py")
PAGE = ["index.html", "index.js", "index.wasm", "index.data", "sw.js", "manifest.webmanifest",
        "icon-192.png", "icon-512.png", "screenshot-city.png", "screenshot-map.png"]
BUILD = ["CMakeCache.txt", ".ninja_log", "build.ninja", "CMakeFiles/rules.ninja"]


def status(port, path):
    try:
        with urllib.request.urlopen(f"http://127.0.0.1:{port}{path}", timeout=5) as r:
            return r.status, r.headers.get("Content-Type"), r.read()
    except urllib.error.HTTPError as e:
        return e.code, None, b""


def main():
    failed = []
    with tempfile.TemporaryDirectory() as folder:
        for name in PAGE + BUILD:
            os.makedirs(os.path.dirname(os.path.join(folder, name)), exist_ok=True)
            with open(os.path.join(folder, name), "w") as f:
                f.write("bytes of " + name)
        server = subprocess.Popen([sys.executable, SERVER, "--port", "0", folder],
                                  stdout=subprocess.PIPE, text=True)
        try:
            port = int(server.stdout.readline().rsplit(":", 1)[1])
            cases = [(f"/{name}", 200, name) for name in PAGE]
            cases += [("/", 200, "index.html"), ("/index.html?clock=2026-01-31T08:00:00", 200,
                                                  "index.html")]
            cases += [(f"/{name}", 404, None) for name in BUILD]
            cases += [("/CMakeFiles/", 404, None), ("/CMakeFiles", 404, None),
                      ("/..%2fetc%2fpasswd", 404, None), ("/%2e%2e/CMakeCache.txt", 404, None),
                      ("/./index.html/../CMakeCache.txt", 404, None), ("/missing.js", 404, None)]
            for path, code, name in cases:
                got, kind, body = status(port, path)
                if got != code or (name and body != ("bytes of " + name).encode()):
                    failed.append(f"{path}: {got}, expected {code}")
            if status(port, "/index.wasm")[1] != "application/wasm":
                failed.append("/index.wasm is not served as application/wasm")
        finally:
            server.terminate()
            server.wait(timeout=10)
    # The list is the page `make web` builds, when one is there.
    web = os.environ.get("LOOPLINE_WEB_DIR")
    if web and os.path.isdir(web):
        failed += [f"{name} is not in {web}" for name in PAGE
                   if not os.path.isfile(os.path.join(web, name))]
    for line in failed:
        print(line)
    print(f"{len(cases) + 1 - len(failed)} passed, {len(failed)} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
