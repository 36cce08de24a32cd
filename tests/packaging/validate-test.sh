#!/usr/bin/env bash
# The desktop entry and the AppStream data pass their validators, and every screenshot the
# AppStream data names is one the screenshot test takes, at the size it states.
# Usage: validate-test.sh DESKTOP_FILE METAINFO_FILE SCREENSHOT_DIR
set -euo pipefail
desktop=$1 metainfo=$2 shots=$3
desktop-file-validate "$desktop"
appstreamcli validate --no-net --explain "$metainfo"
grep -q '<category>LogicGame</category>' "$metainfo"
grep -q '^Categories=Game;LogicGame;$' "$desktop"
status=0
while read -r width height name; do
  file -b "$shots/$name" 2>/dev/null | grep -q "^PNG image data, $width x $height," ||
    { echo "FAIL: screenshot $name in $shots is not a ${width}x$height PNG (the screenshot test makes it)"; status=1; }
done < <(sed -n 's|.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)">.*/\([^/]*\)</image>|\1 \2 \3|p' "$metainfo")
exit $status
