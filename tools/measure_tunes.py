#!/usr/bin/env python3
"""Checks the WAV files written by render_tunes against the note lists: the
length must be the entries' ticks at 54.9 ms, and in a sample of the longer
notes the strongest frequency (sox's spectrum, 4096 points) must be the
note's within one bin.

Usage: tools/measure_tunes.py WAVDIR     (needs sox)
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import encode_tunes as et  # noqa: E402

WAVDIR = sys.argv[1] if len(sys.argv) > 1 else "."
TICK = 65536 / 1193182
def run(name, maxruns=12, minlen=3):
    header, notes = et.parse(os.path.join(et.ROOT, "tools", "tunes", name + ".txt"))
    # expand to ticks: one entry per tick for voices; notes style: compute ticks
    ticks = []
    for oct_, code, ms in notes:
        p, q = code >> 4, (code & 15) % 11
        if 1 <= p <= 12:
            f = 2 ** ((p - 1) / 12) * 65.40639132 * 2 ** ((oct_ - 1) % 8)
            d = round(1193180 / f)
            t1 = int((10 - q) / 10 * ms * 0.01820648193 + 0.5); t2 = int(q / 10 * ms * 0.01820648193 + 0.5)
            ticks += [1193180 / d] * t1 + [0] * t2
        else:
            ticks += [0] * int(ms * 0.01820648193 + 0.5)
    runs = []; i = 0
    while i < len(ticks):
        j = i
        while j < len(ticks) and ticks[j] == ticks[i]: j += 1
        if ticks[i] and j - i >= minlen: runs.append((i, j, ticks[i]))
        i = j
    info = subprocess.run(["sox", "--i", "-D", os.path.join(WAVDIR, name + ".wav")], capture_output=True, text=True)
    print(name, "ticks", len(ticks), "expected length %.3f s, file %s s" % (len(ticks) * TICK, info.stdout.strip()))
    ok = 0
    step = max(1, len(runs) // maxruns)
    for (i, j, f) in runs[::step][:maxruns]:
        out = subprocess.run(["sox", os.path.join(WAVDIR, name + ".wav"), "-n", "trim", str(i * TICK + 0.005), str((j - i) * TICK - 0.01), "stat", "-freq"],
                             capture_output=True, text=True).stderr
        bins = []
        for line in out.splitlines():
            parts = line.split()
            try: bins.append((float(parts[1]), float(parts[0])))
            except: pass
        peak = max(bins)[1]
        good = abs(peak - f) <= 48000 / 4096 * 1.01
        ok += good
        print("  ticks %4d-%4d  note %8.1f Hz  strongest %8.1f Hz  %s" % (i, j, f, peak, "ok" if good else "OFF"))
    print("  %d/%d segments match" % (ok, min(maxruns, len(runs[::step]))))

if __name__ == "__main__":
    run("main_tune")
    run("short_tune", 20, 2)
