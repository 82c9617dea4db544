#!/usr/bin/env python3
"""Checks a recording made with --record-audio against the run's --log-sound lines.

    wav_energy.py RECORDING LOG EVENT FRAMES

The recording is 16-bit stereo at 48 kHz on the game clock: frame n of a headless run (1/30 s)
is samples [1600 n, 1600 (n + 1)). Passes when the file holds exactly FRAMES frames of sound,
the frames before the first post of EVENT are silent, and every post of EVENT shows energy in
its frame or the two after it. Exits 1 naming the first miss.
"""
import re
import struct
import sys
import wave

PER_FRAME = 48000 // 30
THRESHOLD = 200.0  # RMS of a heard footstep is in the thousands; silence is 0


def main():
    path, log, event, frames = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
    with wave.open(path, "rb") as w:
        if (w.getnchannels(), w.getsampwidth(), w.getframerate()) != (2, 2, 48000):
            print(f"wav_energy: {path} is not 16-bit stereo at 48 kHz")
            return 1
        data = w.readframes(w.getnframes())
    samples = struct.unpack(f"<{len(data) // 2}h", data)
    if len(samples) != frames * PER_FRAME * 2:
        print(f"wav_energy: {len(samples) // 2} sample frames, expected {frames * PER_FRAME}")
        return 1

    def rms(frame):
        part = samples[frame * PER_FRAME * 2:(frame + 1) * PER_FRAME * 2]
        return (sum(s * s for s in part) / max(1, len(part))) ** 0.5

    posts = []
    for line in open(log, encoding="utf-8", errors="replace"):
        m = re.match(r"\[(\d+)\] post (\S+) ", line)
        if m and m.group(2) == event:
            posts.append(int(m.group(1)))
    if not posts:
        print(f"wav_energy: the log has no post of {event}")
        return 1
    loud = [f for f in range(posts[0]) if rms(f) > 1.0]
    if loud:
        print(f"wav_energy: sound before the first {event} (frame {loud[0]})")
        return 1
    for f in posts:
        heard = max(rms(g) for g in range(f, min(frames, f + 3)))
        if heard < THRESHOLD:
            print(f"wav_energy: {event} posted in frame {f} is not heard (RMS {heard:.0f})")
            return 1
    print(f"wav_energy: {len(posts)} posts of {event}, each heard within two frames")
    return 0


if __name__ == "__main__":
    sys.exit(main())
