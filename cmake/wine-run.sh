#!/bin/sh
# Runs a Windows program under wine for ctest: headless, quiet, in its own wine prefix (made on
# first use), a 64-bit one for wine64 and a 32-bit one for the 32-bit loader (Debian's
# /usr/lib/wine/wine, package wine32:i386). Wine's session (the wineserver and the services wine
# starts with it) is started first, detached from the test's console, and kept for a minute:
# services started by the test program itself would hold its output pipes open until the session
# ends, and a session that is kept lets the next program start at once.
# Mono, Gecko and desktop menu entries are left out: none is needed, and the prefix starts sooner.
# Usage: wine-run.sh WINE PREFIX PROGRAM [ARGUMENT...]   (WINE: wine64, or wine for 32 bits)
wine=$1
prefix=$2
shift 2
case "$(basename "$wine")" in
  wine64*) arch=win64 ;;
  *) arch=win32 ;;
esac
export WINEPREFIX="$prefix" WINEARCH=$arch WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
server="$(dirname "$wine")/wineserver"
[ -x "$server" ] || server=wineserver
mkdir -p "$(dirname "$prefix")"
# The lock makes concurrent tests wait for one another while the prefix is made; what it starts
# must not inherit the lock, or the session would hold it as long as it runs.
(
  flock 9
  "$server" -p60 </dev/null >/dev/null 2>&1 9>&-
  "$wine" wineboot </dev/null >/dev/null 2>&1 9>&-
) 9>"$prefix.lock"
exec "$wine" "$@"
