#!/usr/bin/env bash
# What the browser's tests need, when it is missing or stale: puppeteer-core (npm ci) and the page
# (./web --build, in the folder beside the native build). ./test has done both already.
#   prepare.sh <native build folder>
set -euo pipefail
export TARNWICK_BUILD=$1
source "$(dirname "$0")/../../../tools/common.sh"
tarnwick_install_web_tools
tarnwick_build_web >/dev/null
