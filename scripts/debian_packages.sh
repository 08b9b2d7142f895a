# shellcheck shell=bash
# Sourced by the build scripts: install_missing_packages PKG... installs, with apt-get, the
# Debian packages of that list that are not installed yet (through sudo when not root).
install_missing_packages() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  ((${#missing[@]})) || return 0

  echo "setup: installing ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      sudo=(sudo)
    else
      echo "setup: these Debian packages are missing and neither root nor sudo is available:" >&2
      echo "  ${missing[*]}" >&2
      echo "setup: install them (apt-get install ${missing[*]}) and run this again." >&2
      return 1
    fi
  fi
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}
