#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renders the game's icon (dist/icons/longhaul.svg) to the PNG sizes the desktop wants and to the
# window icon in assets/. The PNGs are committed; run this after changing the SVG. Needs
# rsvg-convert (Debian: librsvg2-bin), which neither the build nor the game needs.
set -euo pipefail
cd "$(dirname "$0")/.."
svg=dist/icons/longhaul.svg
for size in 16 24 32 48 64 128 256 512; do
  mkdir -p "dist/icons/${size}x${size}"
  rsvg-convert -w "$size" -h "$size" "$svg" -o "dist/icons/${size}x${size}/longhaul.png"
done
rsvg-convert -w 64 -h 64 "$svg" -o assets/icon.png
