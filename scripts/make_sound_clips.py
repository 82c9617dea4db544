#!/usr/bin/env python3
"""Writes the built-in game's sound clips into data/sound/clips/ as 16-bit PCM WAV files.

Every clip is made from a few oscillators and noise with a fixed seed, so running the script
again writes the same bytes. Effects are mono at 22050 Hz, the loops and music beds mono at
11025 Hz to keep the data small; the game converts them to its mix rate when it reads them.
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 22050
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "sound", "clips")


def write(name, left, right=None, rate=None):
    path = os.path.join(OUT, name)
    with wave.open(path, "wb") as w:
        w.setnchannels(1 if right is None else 2)
        w.setsampwidth(2)
        w.setframerate(rate or RATE)
        frames = bytearray()
        for i, l in enumerate(left):
            frames += struct.pack("<h", max(-32767, min(32767, int(l * 32767))))
            if right is not None:
                frames += struct.pack("<h", max(-32767, min(32767, int(right[i] * 32767))))
        w.writeframes(bytes(frames))


def n(seconds):
    return int(seconds * RATE)


def envelope(i, total, attack, release):
    t = i / RATE
    end = total / RATE
    a = min(1.0, t / attack) if attack > 0 else 1.0
    r = min(1.0, (end - t) / release) if release > 0 else 1.0
    return max(0.0, min(a, r))


def noise_burst(rng, seconds, cutoff, decay, gain):
    """Low-passed noise with an exponential decay: steps, knocks, clicks."""
    out, y = [], 0.0
    k = min(1.0, 2 * math.pi * cutoff / RATE)
    for i in range(n(seconds)):
        y += k * (rng.uniform(-1, 1) - y)
        out.append(gain * y * math.exp(-i / (decay * RATE)))
    return out


def tone(freqs, seconds, gain, attack=0.005, release=0.05, vibrato=0.0):
    total = n(seconds)
    out = []
    for i in range(total):
        t = i / RATE
        v = sum(math.sin(2 * math.pi * f * t * (1 + vibrato * math.sin(2 * math.pi * 5 * t))) for f in freqs)
        out.append(gain * v / len(freqs) * envelope(i, total, attack, release))
    return out


def sweep(f0, f1, seconds, gain, rng=None, rough=0.0):
    total, phase, out = n(seconds), 0.0, []
    for i in range(total):
        f = f0 + (f1 - f0) * i / total
        phase += 2 * math.pi * f / RATE
        v = math.sin(phase) + 0.3 * math.sin(2 * phase)
        if rng is not None:
            v += rough * rng.uniform(-1, 1)
        out.append(gain * v * envelope(i, total, 0.02, 0.08))
    return out


def loop_drone(seconds, base, gain, rng):
    """A seamless hum: whole cycles of each partial over the loop's length, plus soft noise."""
    total = n(seconds)
    cycles = [round(base * seconds), round(base * 2 * seconds) + 1, round(base * 3.01 * seconds)]
    out, y = [], 0.0
    for i in range(total):
        p = i / total
        v = 0.6 * math.sin(2 * math.pi * cycles[0] * p) + 0.25 * math.sin(2 * math.pi * cycles[1] * p)
        v += 0.1 * math.sin(2 * math.pi * cycles[2] * p)
        y += 0.05 * (rng.uniform(-1, 1) - y)
        out.append(gain * (v + 0.6 * y))
    return out


def music_bed(seconds, chords, bpm, gain, rng):
    """A looping bed of soft chords and a plucked bass; the bar count fills the loop exactly."""
    total = n(seconds)
    left = [0.0] * total
    bar = total // len(chords)
    beat = n(60 / bpm)
    for c, chord in enumerate(chords):
        for j in range(bar):
            i = c * bar + j
            env = envelope(j, bar, 0.15, 0.2)
            t = i / RATE
            pad = sum(math.sin(2 * math.pi * f * t) for f in chord) / len(chord)
            shimmer = math.sin(2 * math.pi * chord[-1] * 2 * t) * 0.15
            left[i] += gain * env * (pad + shimmer)
        for b in range(0, bar, beat):
            for j in range(min(n(0.3), bar - b)):
                i = c * bar + b + j
                v = 0.5 * gain * math.sin(2 * math.pi * chord[0] / 2 * j / RATE) * math.exp(-j / (0.08 * RATE))
                left[i] += v
    return left


def main():
    os.makedirs(OUT, exist_ok=True)
    rng = random.Random(20261228)
    write("footstep_wood.wav", [a + b for a, b in zip(noise_burst(rng, 0.12, 900, 0.025, 0.9),
                                                        tone([140, 210], 0.12, 0.35, 0.001, 0.08))])
    write("footstep_gravel.wav", [a * (1 + 0.8 * rng.uniform(-1, 1)) for a in noise_burst(rng, 0.16, 4000, 0.04, 0.7)])
    write("grab.wav", [a + b for a, b in zip(noise_burst(rng, 0.1, 2500, 0.02, 0.6), tone([320, 480], 0.1, 0.25, 0.001, 0.06))])
    write("lift_start.wav", sweep(60, 180, 0.7, 0.5, rng, 0.2))
    write("lift_stop.wav", sweep(180, 50, 0.6, 0.5, rng, 0.2) + noise_burst(rng, 0.15, 600, 0.04, 0.6))
    global RATE
    write("bell.wav", [v * math.exp(-i / (0.35 * RATE)) for i, v in enumerate(tone([880, 1320, 2217], 1.0, 0.6, 0.001, 0.1))])
    write("door.wav", noise_burst(rng, 0.35, 500, 0.08, 0.9) + tone([90], 0.2, 0.3, 0.001, 0.15))
    write("guard_shout.wav", sweep(420, 260, 0.45, 0.55, rng, 0.35))
    write("menu_click.wav", tone([1500, 2250], 0.05, 0.5, 0.001, 0.04))
    write("menu_back.wav", tone([900, 1350], 0.06, 0.5, 0.001, 0.05))
    # Loops and music: half the rate.
    RATE = 11025
    write("drone_loop.wav", loop_drone(1.0, 110, 0.35, rng))
    write("music_menu.wav", music_bed(4.0, [[220, 277.2, 329.6], [196, 246.9, 293.7], [174.6, 220, 261.6], [196, 246.9, 329.6]], 90, 0.25, rng))
    write("music_stage_01.wav", music_bed(4.0, [[146.8, 174.6, 220], [130.8, 164.8, 196], [146.8, 174.6, 220], [110, 146.8, 174.6]], 75, 0.22, rng))
    write("music_stage_02.wav", music_bed(4.0, [[164.8, 196, 246.9], [174.6, 220, 261.6], [146.8, 185, 220], [164.8, 207.7, 246.9]], 105, 0.22, rng))
    return 0


if __name__ == "__main__":
    sys.exit(main())
