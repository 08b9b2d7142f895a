#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game. Arguments go to the game.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh" "$here/build" >&2
exec "$here/build/app/woolisaurs" "$@"
