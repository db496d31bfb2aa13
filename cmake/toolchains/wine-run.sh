#!/bin/sh
# SPDX-License-Identifier: BSL-1.0
# Runs a Windows program under wine in the prefix PREFIX, which it makes on its
# first use (one maker at a time, its output out of the program's), with wine's
# debug output off and no installer of Mono or Gecko. The prefix counts as made
# once its maker's wine server has exited, having written it out: a program
# that started on a half-made prefix would keep that server alive, and the
# maker waiting, for as long as other tests kept starting.
#   wine-run.sh PREFIX PROGRAM [ARGUMENT...]
set -e
prefix=$1
shift
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine=/usr/lib/wine
if [ ! -f "$prefix/.made" ]; then
    mkdir -p "$(dirname "$prefix")"
    flock "$prefix.lock" sh -c '[ -f "$WINEPREFIX/.made" ] ||
        { "$0/wine64" wineboot --init && "$0/wineserver" -w && touch "$WINEPREFIX/.made"; } \
            >/dev/null 2>&1' "$wine"
fi
# The prefix's wine server, started here with its output closed, and kept a
# minute after its last program: a server that a program starts holds that
# program's output open, and its test waiting, until every other program of the
# run has ended (report.round-fails took 178 s so). Where one runs already this
# does nothing.
"$wine/wineserver" -p60 </dev/null >/dev/null 2>&1 || true
exec "$wine/wine64" "$@"
