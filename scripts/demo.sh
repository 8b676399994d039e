#!/usr/bin/env bash
# Sets up a demo installation in demo/, then shows the host window, from which the user
# starts QX937.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja
# Only the programs the demo runs; the test command builds the rest.
cmake --build build --target QX937 QX937UPD QX937CHK QX937SUM qxhost
demo="$PWD/demo"
export WINDIR="$demo/windows"
mkdir -p "$WINDIR"
build/bin/qxhost init "$demo/root"
# The parameter and sending-table files the tax administration would send, then the updater.
cp data/sample/ParZEQ.txt "$demo/root/ParZEQ.txt"
cp data/sample/envzeq.txt "$demo/root/tmp/envzeq.txt"
build/bin/QX937UPD
echo "Demo installation ready in $demo/root (QX000.INI in $WINDIR)."
echo "Once a declaration is saved (Grabar) in QX937, send it with: WINDIR=\"$WINDIR\" build/bin/qxhost send RUC PERIOD WEEK"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display: run this script in a desktop session to see the host window." >&2
    exit 0
fi
echo "Starting the host window \"Korvalia\"; start QX937 from it."
exec build/bin/qxhost
