#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the game need, when any are missing (the
# package's: dpkg-shlibdeps, the desktop entry's, AppStream's and Debian's validators, man).
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libcairo2-dev libpixman-1-dev fonts-dejavu-core libsqlite3-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libx11-dev
  emscripten
  chromium nodejs
  dpkg-dev desktop-file-utils appstream lintian man-db
)
missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
if [[ ${#missing[@]} -gt 0 ]]; then
  if [[ $(id -u) -ne 0 ]]; then
    echo "Missing packages. Run: sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The browser test's driver, playwright-core, at the version its lock file pins (it drives the
# Chromium above and downloads no browser of its own).
web_test="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/tests/web"
if [[ ! -d "$web_test/node_modules/playwright-core" ]]; then
  if ! command -v npm >/dev/null; then
    echo "npm is missing (it comes with nodejs 20 or later): the browser test needs it" >&2
    exit 1
  fi
  echo "Installing the browser test's node modules in $web_test"
  npm ci --prefix "$web_test" --no-audit --no-fund --loglevel=error
fi
