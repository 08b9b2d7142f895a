#!/usr/bin/env python3
"""The browser build's two Python tools, run by ctest (no browser, no Emscripten needed):
the loopback server (web/serve.py) and the deb-src derivation of the private apt
(web/tools/apt_sources.py)."""
import gzip
import http.client
import os
import socket
import ssl
import subprocess
import sys
import tempfile
import time
import unittest

WEB = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


class Server(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        root = os.path.join(cls.tmp.name, "site")
        scenarios = os.path.join(cls.tmp.name, "scenarios")
        os.makedirs(os.path.join(root, "sub"))
        os.makedirs(scenarios)
        cls.files = {
            "index.html": b"<!doctype html><title>x</title>" * 20,
            "index.js": b"console.log('x');" * 50,
            "index.wasm": b"\0asm" + bytes(range(256)) * 8,
            "index.data": b"packed" * 100,
            "target.png": b"\x89PNG not really",
        }
        for name, body in cls.files.items():
            with open(os.path.join(root, name), "wb") as f:
                f.write(body)
        with open(os.path.join(scenarios, "shell_x.script"), "wb") as f:
            f.write(b"frames 1\n")
        # A second folder: searched after the first, its own names served too.
        second = os.path.join(cls.tmp.name, "bench")
        os.makedirs(second)
        for name, body in (("shell_x.script", b"shadowed\n"), ("scene.script", b"wait 1\n")):
            with open(os.path.join(second, name), "wb") as f:
                f.write(body)
        with open(os.path.join(cls.tmp.name, "secret.txt"), "wb") as f:
            f.write(b"not served")
        ready = os.path.join(cls.tmp.name, "port")
        cls.server = subprocess.Popen(
            [sys.executable, os.path.join(WEB, "serve.py"), "--dir", root, "--port", "0", "--quiet",
             "--scenarios", scenarios, "--scenarios", second, "--ready-file", ready],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            if os.path.exists(ready) and os.path.getsize(ready) > 0:
                break
            time.sleep(0.05)
        with open(ready) as f:
            cls.port = int(f.read())

    @classmethod
    def tearDownClass(cls):
        cls.server.terminate()
        cls.server.wait(10)
        cls.tmp.cleanup()

    def get(self, path, gzip_ok=True):
        c = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        c.request("GET", path, headers={"Accept-Encoding": "gzip"} if gzip_ok else {})
        r = c.getresponse()
        body = r.read()
        c.close()
        return r, body

    def test_types_and_gzip(self):
        cases = [("/index.wasm", "application/wasm", True), ("/index.js", "text/javascript", True),
                 ("/", "text/html; charset=utf-8", True), ("/index.data", "application/octet-stream", True),
                 ("/target.png", "image/png", False)]
        for path, mime, compressed in cases:
            with self.subTest(path=path):
                r, body = self.get(path)
                self.assertEqual(r.status, 200)
                self.assertEqual(r.getheader("Content-Type"), mime)
                self.assertEqual(r.getheader("Cache-Control"), "no-cache")
                name = "index.html" if path == "/" else path[1:]
                if compressed:
                    self.assertEqual(r.getheader("Content-Encoding"), "gzip")
                    self.assertEqual(gzip.decompress(body), self.files[name])
                else:
                    self.assertIsNone(r.getheader("Content-Encoding"))
                    self.assertEqual(body, self.files[name])
        r, body = self.get("/index.wasm", gzip_ok=False)
        self.assertIsNone(r.getheader("Content-Encoding"))
        self.assertEqual(body, self.files["index.wasm"])

    def test_a_rebuilt_file_is_served_new(self):
        path = os.path.join(self.tmp.name, "site", "sub", "changing.js")
        for text in (b"one();" * 30, b"two();" * 31):
            with open(path, "wb") as f:
                f.write(text)
            r, body = self.get("/sub/changing.js")
            self.assertEqual(gzip.decompress(body), text)

    def test_scenarios_by_plain_name_only(self):
        r, body = self.get("/scenarios/shell_x.script", gzip_ok=False)
        self.assertEqual((r.status, body), (200, b"frames 1\n"))
        r, body = self.get("/scenarios/scene.script", gzip_ok=False)
        self.assertEqual((r.status, body), (200, b"wait 1\n"))
        for path in ("/scenarios/../secret.txt", "/scenarios/%2e%2e/secret.txt", "/../secret.txt",
                     "/scenarios/shell_x.script/../../secret.txt", "/scenarios/nope.script", "/scenarios/../bench/scene.script",
                     "/sub/"):
            with self.subTest(path=path):
                r, body = self.get(path, gzip_ok=False)
                self.assertEqual(r.status, 404)
                self.assertNotIn(b"not served", body)

    def test_missing_icon_is_empty_not_an_error(self):
        r, _ = self.get("/favicon.ico")
        self.assertEqual(r.status, 204)


def start_server(args, ready):
    server = subprocess.Popen([sys.executable, os.path.join(WEB, "serve.py"), "--port", "0", "--quiet",
                               "--ready-file", ready] + args,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(100):
        if os.path.exists(ready) and os.path.getsize(ready) > 0:
            break
        time.sleep(0.05)
    with open(ready) as f:
        return server, int(f.read())


class HttpsServer(unittest.TestCase):
    def test_a_silent_client_holds_up_only_itself(self):
        with tempfile.TemporaryDirectory() as tmp:
            with open(os.path.join(tmp, "index.html"), "w") as f:
                f.write("<!doctype html>")
            cert, key = os.path.join(tmp, "cert.pem"), os.path.join(tmp, "key.pem")
            subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1",
                            "-subj", "/CN=localhost", "-addext", "subjectAltName=IP:127.0.0.1",
                            "-keyout", key, "-out", cert], check=True, capture_output=True)
            server, port = start_server(["--dir", tmp, "--cert", cert, "--key", key],
                                        os.path.join(tmp, "port"))
            try:
                # Connects and never starts its handshake.
                silent = socket.create_connection(("127.0.0.1", port))
                time.sleep(0.2)
                context = ssl.create_default_context(cafile=cert)
                c = http.client.HTTPSConnection("127.0.0.1", port, timeout=5, context=context)
                c.request("GET", "/")
                self.assertEqual(c.getresponse().status, 200)
                c.close()
                silent.close()
            finally:
                server.terminate()
                server.wait(10)


class Sources(unittest.TestCase):
    def derive(self, one_line, deb822):
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "sources.list.d"))
            with open(os.path.join(root, "sources.list"), "w") as f:
                f.write(one_line)
            with open(os.path.join(root, "sources.list.d", "debian.sources"), "w") as f:
                f.write(deb822)
            with open(os.path.join(root, "sources.list.d", "old.list.disabled"), "w") as f:
                f.write("deb http://mirror.example/debian buster main\n")
            return subprocess.run([sys.executable, os.path.join(WEB, "tools", "apt_sources.py"), root],
                                  capture_output=True, text=True)

    def test_deb_src_twins_of_the_debian_entries_only(self):
        out = self.derive(
            "# a comment\n"
            "deb [arch=amd64 signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] "
            "http://mirror.example/debian bookworm main contrib\n"
            "deb-src http://mirror.example/debian bookworm main\n"
            "deb http://mirror.example/debian-security bookworm-security main # comment\n"
            "deb https://example.com/apt stable main\n",
            "Types: deb\nURIs: http://mirror.example/debian\nSuites: bookworm-backports\n"
            "Components: main\nEnabled: no\n"
            "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg\n\n"
            "Types: deb\nURIs: http://mirror.example/debian\nSuites: bookworm bookworm-updates\n"
            "Components: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n\n"
            "Types: deb\nURIs: https://vendor.example/node\nSuites: nodistro\n"
            "Components: main\nSigned-By: /usr/share/keyrings/vendor.gpg\n")
        self.assertEqual(out.returncode, 0, out.stderr)
        stanzas = out.stdout.strip().split("\n\n")
        self.assertEqual(stanzas, [
            "Types: deb-src\nURIs: http://mirror.example/debian\nSuites: bookworm\nComponents: main contrib\n"
            "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg",
            "Types: deb-src\nURIs: http://mirror.example/debian-security\nSuites: bookworm-security\n"
            "Components: main",
            "Types: deb-src\nURIs: http://mirror.example/debian\nSuites: bookworm bookworm-updates\n"
            "Components: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg",
        ])

    def test_no_debian_entry_is_an_error(self):
        out = self.derive("deb https://example.com/apt stable main\n", "")
        self.assertNotEqual(out.returncode, 0)
        self.assertIn("no Debian 'deb' entry", out.stderr)


if __name__ == "__main__":
    unittest.main()
