#!/bin/sh
# In a window the game opens the audio device and closes it at the end, or says it has none;
# either way it exits 0. Skipped (77) without a display.
#   audio_device.sh TAVLIN DATA_DIR PERSISTENT_DIR
[ -n "${DISPLAY:-}" ] || { echo "audio_device: no display, skipped"; exit 77; }
out=$("$1" --frames 20 --data "$2" --persistent "$3" 2>&1)
rc=$?
printf '%s\n' "$out"
[ "$rc" -eq 0 ] || { echo "audio_device: exited with $rc" >&2; exit 1; }
if printf '%s\n' "$out" | grep -q "No display"; then
    echo "audio_device: the window did not open" >&2
    exit 1
fi
if printf '%s\n' "$out" | grep -q "Audio device open"; then
    printf '%s\n' "$out" | grep -q "Audio device closed" || { echo "audio_device: opened but never closed" >&2; exit 1; }
    exit 0
fi
printf '%s\n' "$out" | grep -qE "No audio device \((.*)\): the game runs silent" || {
    echo "audio_device: neither opened the audio device nor said it has none" >&2
    exit 1
}
printf '%s\n' "$out" | grep -q "No audio device (headless run)" && { echo "audio_device: ran headless" >&2; exit 1; }
exit 0
