#!/usr/bin/env python3
"""Encodes the note lists in tools/tunes/ into tune records for the music
player and writes them as C++ data (sound/tune_data.cpp).

Tune record: 20 bytes FFh, the note count N (16-bit), one more header word,
12 zero bytes, then N coded notes of 4 bytes: octave (1 = the octave of
65.41 Hz C), pitch * 16 + articulation (pitch 1..12 from C, 13 = rest), and
the length in milliseconds (16-bit).  Everything little-endian.

Usage: tools/encode_tunes.py [output.cpp]   (default: sound/tune_data.cpp)
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TUNES = [("main_tune", "kMainTune"), ("short_tune", "kShortTune")]

NAMES = {"C": 1, "D": 3, "E": 5, "F": 6, "G": 8, "A": 10, "B": 12}
MELODY_MS = 54
BASS_MS = 46
REST = 13


class TuneError(Exception):
    pass


def pitch_of(name):
    """'C4' -> (octave code, pitch 1..12); 'r' -> None."""
    if name == "r":
        return None
    m = re.fullmatch(r"([A-G])([#b]?)(-?\d+)", name)
    if not m:
        raise TuneError(f"bad note name {name!r}")
    semis = NAMES[m.group(1)] + {"": 0, "#": 1, "b": -1}[m.group(2)]
    octave = int(m.group(3))
    if semis == 0:
        semis, octave = 12, octave - 1
    elif semis == 13:
        semis, octave = 1, octave + 1
    code_octave = octave - 1  # middle C (C4) is octave 3
    if not 1 <= code_octave <= 8:
        raise TuneError(f"{name} is out of the speaker's eight octaves")
    return code_octave, semis


def coded(name, ms, articulation=0):
    p = pitch_of(name)
    if not 0 <= ms <= 0xFFFF or not 0 <= articulation <= 10:
        raise TuneError(f"bad length or articulation in {name}")
    if p is None:
        return (1, REST << 4, ms)
    return (p[0], (p[1] << 4) | articulation, ms)


def parse_voice(text, meter, where):
    """'E4/1 C5/2' -> list of (name, sixteenths); checks the bar length."""
    out = []
    for tok in text.split():
        m = re.fullmatch(r"([^/]+)/(\d+)", tok)
        if not m:
            raise TuneError(f"{where}: bad token {tok!r}")
        pitch_of(m.group(1))
        out.append((m.group(1), int(m.group(2))))
    total = sum(n for _, n in out)
    if total != meter:
        raise TuneError(f"{where}: bar holds {total} sixteenths, not {meter}")
    return out


def voices_to_notes(bars, step):
    """Interleaves melody and bass on the one speaker, a tick at a time."""
    melody = []
    for mel, _ in bars:
        for name, n in mel:
            melody += [name] * n
    bass_at = {}
    t = 0
    for _, bass in bars:
        for name, n in bass:
            if name != "r":
                bass_at[t] = name
            t += n
    ticks = []
    for i, name in enumerate(melody):
        for tick in range(step):
            if tick == 0 and i in bass_at:
                ticks.append((bass_at[i], BASS_MS))
            else:
                ticks.append((name, MELODY_MS))
    notes = []
    for name, ms in ticks:
        if name == "r" and notes and notes[-1][1] == REST << 4:
            notes[-1] = (1, REST << 4, notes[-1][2] + ms)  # one longer rest
        else:
            notes.append(coded(name, ms))
    return notes


def parse(path):
    header, style, step, meter = None, None, None, None
    bars, notes = [], []
    with open(path, encoding="utf-8") as f:
        for lineno, raw in enumerate(f, 1):
            line = raw.strip()
            if not line or line.startswith("#"):  # '#' also marks sharps: comments are whole lines
                continue
            where = f"{os.path.basename(path)}:{lineno}"
            key, _, rest = line.partition(" ")
            if key == "header":
                header = int(rest)
            elif key == "style":
                style = rest.strip()
            elif key == "step":
                step = int(rest)
            elif key == "meter":
                meter = int(rest)
            elif key == "bar":
                mel, sep, bass = rest.partition(";")
                if not sep:
                    raise TuneError(f"{where}: a bar needs 'melody ; bass'")
                bars.append((parse_voice(mel, meter, where), parse_voice(bass, meter, where)))
            elif key == "note":
                for tok in rest.split():
                    parts = tok.split("/")
                    if len(parts) != 3:
                        raise TuneError(f"{where}: bad note {tok!r}")
                    notes.append(coded(parts[0], int(parts[1]), int(parts[2])))
            else:
                raise TuneError(f"{where}: unknown line {key!r}")
    if header is None or style not in ("voices", "notes"):
        raise TuneError(f"{path}: needs a header word and a style")
    if style == "voices":
        if not step or not meter:
            raise TuneError(f"{path}: voices need a step and a meter")
        notes = voices_to_notes(bars, step)
    return header, notes


def record(header, notes):
    if len(notes) > 0xFFFF:
        raise TuneError("too many notes")
    out = bytearray([0xFF] * 20)
    out += len(notes).to_bytes(2, "little") + header.to_bytes(2, "little") + bytes(12)
    for octave, code, ms in notes:
        out += bytes([octave, code]) + ms.to_bytes(2, "little")
    return bytes(out)


def source_lines(path):
    """The comment lines up to the format description: title and source."""
    lines = []
    with open(path, encoding="utf-8") as f:
        for raw in f:
            if not raw.startswith("#") or raw.startswith("# Format"):
                break
            lines.append("//" + raw[1:].rstrip())
    return lines


def main():
    out_path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "sound", "tune_data.cpp")
    parts = [
        "// Generated by tools/encode_tunes.py from tools/tunes/*.txt; do not edit.",
        '#include "sound/tunes.hpp"',
        "",
        "#include <array>",
        "",
        "namespace sound {",
        "namespace {",
        "",
    ]
    for name, ident in TUNES:
        path = os.path.join(ROOT, "tools", "tunes", name + ".txt")
        header, notes = parse(path)
        data = record(header, notes)
        parts += source_lines(path)
        parts.append(f"// {len(notes)} notes.")
        parts.append(f"constexpr std::array<std::uint8_t, {len(data)}> {ident} = {{")
        for i in range(0, len(data), 16):
            parts.append("    " + " ".join(f"0x{b:02X}," for b in data[i:i + 16]))
        parts += ["};", ""]
    parts += [
        "}  // namespace",
        "",
        "std::span<const std::uint8_t> main_tune() { return kMainTune; }",
        "std::span<const std::uint8_t> short_tune() { return kShortTune; }",
        "",
        "}  // namespace sound",
        "",
    ]
    with open(out_path, "w", encoding="utf-8") as f:
        f.write("\n".join(parts))


if __name__ == "__main__":
    try:
        main()
    except TuneError as e:
        sys.exit(f"encode_tunes: {e}")
