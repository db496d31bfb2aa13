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
# The prefix's wine session, started here with its output closed where none
# runs: its server, kept a minute after its last program, and the services
# that the first program of a session starts. A program that started them
# would hold its output open, and its test waiting, for as long as the session
# lasted (report.pass took 217 s so, and held one of the two test slots). The
# check is made under the lock: a server that runs may still be starting its
# services.
flock -o "$prefix.lock" sh -c '"$0/wineserver" -k0 ||
    { "$0/wineserver" -p60 && "$0/wine64" wineboot; }' "$wine" </dev/null >/dev/null 2>&1 || true
exec "$wine/wine64" "$@"
