#!/usr/bin/python3
"""Frequency response of the equalizer bank, computed apart from the C++ code.

Reads one configuration per line from standard input:
    <name> <preamp slider> <band 0 slider> ... <band 9 slider>
(slider values 0..100, 50 = flat) and prints, for every configuration and
every band centre, a line
    <name> <centre Hz> <gain in dB>
of the magnitude response at that frequency.

The bank is the sum of the dry signal and ten two-pole band-pass filters, each
with its own history, times the preamp factor:
    H(z) = P * (1 + sum_i g_i * a_i (1 - z^-2) / (1 - c_i z^-1 + b_i z^-2))
"""
import sys

import numpy as np

CENTRES = np.array([31, 62, 125, 250, 500, 1000, 2000, 4000, 8000, 16000], dtype=float)
RATE = 44100.0
Q = 1.4


def slider_gain(v):
    return (v - 50) * 2 / 100.0


def band(freq, gain_db):
    g = gain_db * 0.999 / 14 if gain_db > 0 else gain_db / 70
    w0 = 2 * np.pi * freq / RATE
    d = (np.sqrt(4 * Q * Q + 1) + 1) / (2 * Q)
    theta = w0 / d
    v = np.sin(theta) / (np.cos(theta) - np.cos(w0))
    beta = (v - 1) / (2 * (v + 1))
    gamma = (0.5 + beta) * np.cos(w0)
    alpha = (0.5 - beta) / 2
    return g, 2 * alpha, 2 * beta, 2 * gamma


def response(preamp_slider, band_sliders, freqs):
    p = slider_gain(preamp_slider)
    mult = 4 * p + 1 if p > 0 else 1 - 0.8 * (-p)
    z1 = np.exp(-1j * 2 * np.pi * freqs / RATE)  # z^-1 on the unit circle
    total = np.ones_like(z1)
    for centre, slider in zip(CENTRES, band_sliders):
        g, a2, b2, c2 = band(centre, slider_gain(slider) * 14.0)
        total = total + g * a2 * (1 - z1**2) / (1 - c2 * z1 + b2 * z1**2)
    return 0.9999 * mult * total


def main():
    for line in sys.stdin:
        fields = line.split()
        if not fields:
            continue
        name, values = fields[0], [int(x) for x in fields[1:]]
        if len(values) != 11:
            sys.exit("bad configuration line: " + line.strip())
        h = response(values[0], values[1:], CENTRES)
        for centre, value in zip(CENTRES, h):
            print(f"{name} {centre:.0f} {20 * np.log10(abs(value)):.6f}")


if __name__ == "__main__":
    main()
