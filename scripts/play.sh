#!/usr/bin/env bash
# `make play`: runs the program the build made. Usage: scripts/play.sh BUILD [pipfruit options]
set -euo pipefail
build="${1:?usage: scripts/play.sh BUILD [pipfruit options]}"
shift
program="$build/host/pipfruit"
if [ ! -x "$program" ]; then
  echo "play: no program at $program; build it first (make build)" >&2
  exit 1
fi
exec "$program" "$@"
