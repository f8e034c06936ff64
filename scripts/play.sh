#!/usr/bin/env bash
# Starts the game in a window with the options given after the binary, or explains how to play
# headless when there is no display.
set -euo pipefail
bin=$1
shift
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "No display found: try '$bin --headless --screenshot city.png --frames 600${*:+ $*}' for a picture instead."
  exit 0
fi
exec "$bin" "$@"
