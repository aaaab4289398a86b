#!/usr/bin/env bash
# The browser test: builds the page (scripts/web.sh) and plays it in the system's
# headless Chromium against the desktop game's picture of the same moment, and
# online against the local file service.
#   platform/web/test/run.sh [NATIVE_BUILD]   (default build/; its desktop game, file service and content are used)
set -euo pipefail
cd "$(dirname "$0")/../../.."
native=${1:-build}
POGWUMP_NATIVE_BUILD=$native bash scripts/web.sh --build-only
(cd platform/web/test && npm ci --no-audit --no-fund --loglevel=error)
node platform/web/test/browser-test.mjs --page build-web/platform/web --desktop "$native/platform/desktop/pogwump" \
  --fileservice "$native/tools/fileservice/pogwump-fileservice"
node platform/web/test/second-tab-test.mjs --page build-web/platform/web
