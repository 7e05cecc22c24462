#!/usr/bin/env bash
# What the web build needs beyond the desktop's: Debian's emscripten, Node.js,
# Chromium and pngquant; playwright-core from npm for the browser tests; and copies of
# the header-only libraries and pugixml's source in a folder of their own,
# since em++ must not read the desktop's /usr/include.
# Usage: scripts/web-deps.sh THIRD_PARTY_DIR WEB_TEST_DIR
set -euo pipefail
third="$1"
tests="$2"
here="$(cd "$(dirname "$0")" && pwd)"

"$here/deps.sh" emscripten nodejs chromium nlohmann-json3-dev libstb-dev dpkg-dev pngquant

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

if [ ! -f "$third/pugixml/src/pugixml.cpp" ]; then
  # pugixml's -dev package has headers only: take its source package. The
  # source lines mirror the binary ones already configured.
  if ! apt-get source --print-uris pugixml >/dev/null 2>&1; then
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
      sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
        $sudo tee /etc/apt/sources.list.d/pipfruit-src.sources >/dev/null
    else
      grep -h '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
        $sudo tee /etc/apt/sources.list.d/pipfruit-src.list >/dev/null
    fi
    $sudo apt-get update -qq
  fi
  work="$(mktemp -d)"
  (cd "$work" && apt-get source -qq pugixml >/dev/null 2>&1)
  mkdir -p "$third/pugixml"
  cp -r "$work"/pugixml-*/src "$third/pugixml/"
  rm -rf "$work"
fi
mkdir -p "$third/include/stb"
cp -r /usr/include/nlohmann "$third/include/"
cp /usr/include/stb/stb_image.h "$third/include/stb/"

if [ ! -d "$tests/node_modules/playwright-core" ]; then
  command -v npm >/dev/null || "$here/deps.sh" npm
  (cd "$tests" && npm install --no-audit --no-fund --silent)
fi
