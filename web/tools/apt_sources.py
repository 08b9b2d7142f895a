#!/usr/bin/env python3
"""Prints a deb822 sources file with a deb-src entry for every Debian 'deb' entry the
machine's apt knows, so that `apt-get source` can run from a private configuration
without the machine's own sources being changed.

Only the active files count (sources.list, *.list, *.sources); entries whose repository
signs with a key other than Debian's archive key are left out, since third-party
repositories rarely publish source indexes and one missing index fails the update.
"""
import glob
import os
import sys

DEBIAN_KEYS = ("debian-archive-keyring", "debian-archive-")


def one_line_entries(path):
    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            words = line.split()
            kind = words.pop(0)
            options = {}
            if words and words[0].startswith("["):
                opts = []
                while words:
                    w = words.pop(0)
                    opts.append(w)
                    if w.endswith("]"):
                        break
                for o in " ".join(opts).strip("[]").split():
                    if "=" in o:
                        k, v = o.split("=", 1)
                        options[k.lower()] = v
            if len(words) < 2:
                continue
            yield {
                "types": [kind],
                "uris": [words[0]],
                "suites": [words[1]],
                "components": words[2:],
                "signed-by": options.get("signed-by", ""),
                "enabled": "yes",
            }


def deb822_entries(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    for stanza in text.split("\n\n"):
        fields, key = {}, None
        for raw in stanza.splitlines():
            if raw.startswith("#") or not raw.strip():
                continue
            if raw[0] in " \t" and key:
                fields[key] += "\n" + raw.strip()
                continue
            if ":" not in raw:
                continue
            key, value = raw.split(":", 1)
            key = key.strip().lower()
            fields[key] = value.strip()
        if "types" not in fields or "uris" not in fields:
            continue
        yield {
            "types": fields["types"].split(),
            "uris": fields["uris"].split(),
            "suites": fields.get("suites", "").split(),
            "components": fields.get("components", "").split(),
            "signed-by": fields.get("signed-by", ""),
            "enabled": fields.get("enabled", "yes"),
        }


def is_debian(entry):
    signed = entry["signed-by"]
    if signed:
        return any(k in signed for k in DEBIAN_KEYS)
    # No key named: the machine's trusted keyring, so judge by the archive's address.
    return any("/debian" in u for u in entry["uris"])


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "/etc/apt"
    entries = []
    main_list = os.path.join(root, "sources.list")
    if os.path.isfile(main_list):
        entries += one_line_entries(main_list)
    for path in sorted(glob.glob(os.path.join(root, "sources.list.d", "*.list"))):
        entries += one_line_entries(path)
    for path in sorted(glob.glob(os.path.join(root, "sources.list.d", "*.sources"))):
        entries += deb822_entries(path)

    seen = set()
    out = []
    for e in entries:
        if e["enabled"].lower() == "no" or "deb" not in e["types"] or not is_debian(e):
            continue
        key = (tuple(e["uris"]), tuple(e["suites"]), tuple(e["components"]))
        if key in seen:
            continue
        seen.add(key)
        stanza = ["Types: deb-src", "URIs: " + " ".join(e["uris"]),
                  "Suites: " + " ".join(e["suites"])]
        if e["components"]:
            stanza.append("Components: " + " ".join(e["components"]))
        if e["signed-by"] and "\n" not in e["signed-by"]:
            stanza.append("Signed-By: " + e["signed-by"])
        out.append("\n".join(stanza))
    if not out:
        sys.exit("no Debian 'deb' entry found in " + root + "'s sources")
    print("\n\n".join(out))


if __name__ == "__main__":
    main()
