#!/usr/bin/env bash
# The shipped Japanese holidays (examples/data-jp) against the published list of Japan's holidays
# (the npm package @holiday-jp/holiday_jp, installed into a scratch folder): the data files must
# be as tools/make_jp_holidays.js makes them, and the built kvcal must mark exactly the listed
# days, with their names, in every month from 2000 to 2050.
# Usage: .ci/holidays-jp.sh [KVCAL]   (the built binary; build/kvcal by default)
set -euo pipefail
cd "$(dirname "$0")/.."
kvcal=${1:-build/kvcal}

if ! command -v node >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq nodejs npm
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
package="$(node -p "const j = require('./tools/jp_holidays.js'); j.package_name + '@' + j.package_version")"
npm install --prefix "$scratch" --no-save --no-package-lock --no-audit --no-fund --loglevel=error "$package"

node tools/make_jp_holidays.js --check "$scratch" examples/data-jp
node tools/check_jp_holidays.js "$kvcal" examples/data-jp "$scratch"
