#!/usr/bin/env bash
# Installs what is missing, builds, lays out a home folder when there is none
# and starts hypos. HYPOS_HOME names the home (default ~/.local/share/hypos).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh
export HYPOS_HOME="${HYPOS_HOME:-$HOME/.local/share/hypos}"
# Lays out what is missing (a fresh home, or templates a newer build ships);
# it never overwrites the shop's files.
build/src/setup/hypos-setup "$HYPOS_HOME"
exec build/src/app/hypos "$@"
