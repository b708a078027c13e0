#!/usr/bin/env bash
# What the browser's tests need, which ./test makes before ctest starts: the page (./web --build,
# in the folder beside the native build) and puppeteer-core (npm ci, from the lock file). ctest
# builds and installs neither; without them the browser's tests do not run.
#   ready.sh <the built page>
set -euo pipefail
page=$1
modules=$(cd "$(dirname "$0")" && pwd)/node_modules
if [ ! -f "$page/index.html" ]; then
  echo "No browser's page in $page: ./test builds it (or ./web --build)" >&2
  exit 1
fi
if [ ! -f "$modules/.package-lock.json" ] || [ ! -d "$modules/puppeteer-core" ]; then
  echo "No puppeteer-core in $modules: ./test installs it (npm ci)" >&2
  exit 1
fi
if [ "$modules/../package-lock.json" -nt "$modules/.package-lock.json" ]; then
  echo "$modules is older than its lock file: ./test installs it again (npm ci)" >&2
  exit 1
fi
echo "The page and puppeteer-core are there."
