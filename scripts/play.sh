#!/usr/bin/env bash
# Installs what is missing, builds the game (only the game: tests are built by
# scripts/test.sh, in the same folder and configuration), and starts it. Arguments go to
# the game.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_TARGET=woolisaurs "$here/scripts/setup.sh" "$here/build" >&2
exec "$here/build/app/woolisaurs" "$@"
