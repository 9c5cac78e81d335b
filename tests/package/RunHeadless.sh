#!/bin/sh
# Runs a picture program on SDL's offscreen driver, with no display: once it
# reports its first frame shown (through FIXFRACTALS_TEST_EVENTS_FD) it is
# sent SIGTERM, which ends it as a key would, with status 0.
#   RunHeadless.sh PROGRAM SCRATCH   (the events and errors go to SCRATCH)
set -u
program=$1
scratch=$2
events=$scratch/events
: > "$events"
SDL_VIDEODRIVER=offscreen FIXFRACTALS_TEST_EVENTS_FD=3 DISPLAY= WAYLAND_DISPLAY= \
    "$program" 3> "$events" 2> "$scratch/errors" &
pid=$!
# A generous bound, not a measurement: the first frame comes within a second.
tries=0
until grep -q '^shown ' "$events"; do
    tries=$((tries + 1))
    if [ "$tries" -gt 600 ] || ! kill -0 "$pid" 2> /dev/null; then
        echo "$program showed no frame; its errors:" >&2
        cat "$scratch/errors" >&2
        kill -KILL "$pid" 2> /dev/null
        exit 1
    fi
    sleep 0.1
done
kill -TERM "$pid"
wait "$pid"
status=$?
if [ "$status" -ne 0 ]; then
    echo "$program ended with status $status after SIGTERM; its errors:" >&2
    cat "$scratch/errors" >&2
    exit 1
fi
