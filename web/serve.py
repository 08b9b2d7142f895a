#!/usr/bin/env python3
"""Serves the browser build: the folder's files with the right types (application/wasm for
the code, so the browser compiles it while it downloads), gzip for whoever accepts it, and
no caching, so a rebuilt game is the one a reload gets.

--scenarios DIR also serves DIR's *.script files under /scenarios/ (index.html?script=NAME
fetches them); given again, the folders are searched in the order given. --cert/--key turn on HTTPS: a phone gives the camera only to a secure page.
"""
import argparse
import gzip
import io
import socket
import http.server
import os
import re
import ssl
import sys
import threading

TYPES = {
    ".wasm": "application/wasm",
    ".js": "text/javascript",
    ".mjs": "text/javascript",
    ".html": "text/html; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".json": "application/json",
    ".data": "application/octet-stream",
    ".png": "image/png",
    ".svg": "image/svg+xml",
    ".ttf": "font/ttf",
    ".script": "text/plain; charset=utf-8",
    ".txt": "text/plain; charset=utf-8",
    ".ico": "image/x-icon",
}
# Already compressed formats gain nothing from gzip.
NO_GZIP = {".png", ".ico"}
SCENARIO = re.compile(r"^/scenarios/([A-Za-z0-9_-]+\.script)$")


class GzipCache:
    """Compressed bodies by (path, mtime, size): each file is compressed once per change."""

    def __init__(self):
        self._lock = threading.Lock()
        self._items = {}

    def get(self, path):
        st = os.stat(path)
        key = (path, st.st_mtime_ns, st.st_size)
        with self._lock:
            body = self._items.get(key)
        if body is None:
            with open(path, "rb") as f:
                body = gzip.compress(f.read(), compresslevel=6, mtime=0)
            with self._lock:
                self._items = {k: v for k, v in self._items.items() if k[0] != path}
                self._items[key] = body
        return body


def make_handler(root, scenarios, cache):
    class Handler(http.server.SimpleHTTPRequestHandler):
        extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}
        # A connection silent for this long is closed (seconds).
        timeout = 30

        def __init__(self, *args, **kwargs):
            super().__init__(*args, directory=root, **kwargs)

        def translate_path(self, path):
            match = SCENARIO.match(path.split("?", 1)[0].split("#", 1)[0])
            if scenarios and match:
                # The first folder that has the file; else the first's (a plain 404).
                for folder in scenarios:
                    found = os.path.join(folder, match.group(1))
                    if os.path.isfile(found):
                        return found
                return os.path.join(scenarios[0], match.group(1))
            return super().translate_path(path)

        def list_directory(self, path):
            self.send_error(404, "No listing")
            return None

        def end_headers(self):
            self.send_header("Cache-Control", "no-cache")
            self.send_header("X-Content-Type-Options", "nosniff")
            super().end_headers()

        def send_head(self):
            path = self.translate_path(self.path)
            # Browsers ask for an icon on their own; a page without one gets an empty answer
            # rather than a 404 in its console.
            if self.path.split("?", 1)[0] == "/favicon.ico" and not os.path.isfile(path):
                self.send_response(204)
                self.end_headers()
                return None
            if os.path.isdir(path):
                index = os.path.join(path, "index.html")
                if not self.path.split("?", 1)[0].endswith("/") or not os.path.isfile(index):
                    return super().send_head()
                path = index
            ext = os.path.splitext(path)[1].lower()
            accepts = "gzip" in self.headers.get("Accept-Encoding", "")
            if not accepts or ext in NO_GZIP or not os.path.isfile(path):
                return super().send_head()
            try:
                body = cache.get(path)
            except OSError:
                self.send_error(404, "File not found")
                return None
            self.send_response(200)
            self.send_header("Content-Type", self.guess_type(path))
            self.send_header("Content-Encoding", "gzip")
            self.send_header("Vary", "Accept-Encoding")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            return io.BytesIO(body)

        def log_message(self, fmt, *args):
            if not quiet:
                super().log_message(fmt, *args)

    return Handler


quiet = False


def main():
    global quiet
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--dir", required=True, help="the folder to serve (build-web)")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--scenarios", action="append", default=[],
                        help="a folder of *.script files served under /scenarios/ (again: searched in order)")
    parser.add_argument("--cert", help="certificate (PEM) for HTTPS")
    parser.add_argument("--key", help="its private key (PEM)")
    parser.add_argument("--quiet", action="store_true", help="no line per request")
    parser.add_argument("--ready-file", help="written with the port once the server listens")
    args = parser.parse_args()
    quiet = args.quiet

    root = os.path.abspath(args.dir)
    if not os.path.isdir(root):
        sys.exit(f"serve: {root} is not a folder (build it first: scripts/web.sh)")
    scenarios = [os.path.abspath(folder) for folder in args.scenarios]

    class Server(http.server.ThreadingHTTPServer):
        address_family = socket.AF_INET6 if ":" in args.host else socket.AF_INET
        daemon_threads = True

    server = Server((args.host, args.port), make_handler(root, scenarios, GzipCache()))
    scheme = "http"
    if args.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.key)
        # The handshake happens in each request's own thread (on its first read), so a
        # client that connects and says nothing holds up only itself.
        server.socket = context.wrap_socket(server.socket, server_side=True, do_handshake_on_connect=False)
        scheme = "https"
    port = server.server_address[1]
    shown = f"[{args.host}]" if ":" in args.host else args.host
    print(f"serve: {root} on {scheme}://{shown}:{port}/  (Ctrl+C stops)", flush=True)
    if args.ready_file:
        with open(args.ready_file, "w") as f:
            f.write(str(port))
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
