#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Generates the films of the automatic synchronisation benchmark and their truth.

Each film is foreign speech (espeak-ng, several voices, speeds and loudness) laid on a
timeline of scenes over beds of noise and music-like chords, with loud non-speech sounds
(bangs, sirens, knocks, bells, music stings) in the pauses, mixed by sox and muxed by
ffmpeg with a tiny still video as MKV (AAC) or AVI (MP3) at 25 or 23.976 fps.

Its true subtitle file is timed as a subtitler times one: a little lead-in before the
voice, a lead-out after it, a minimum duration, short replies merged into one two-line
subtitle, long sentences split, some speech left without a subtitle and some subtitles
over no speech at all (signs, songs). The benchmark's cases are variants of that file:
moved, sped up, cut, the opening missing, a reference that fits, another film's file.

    bench/sync_films.py OUTDIR [--films NAMES] [--minutes M] [--jobs N]

writes OUTDIR/NAME/film.mkv|avi, the case files and OUTDIR/cases.tsv, one case a line:
name, kind, film, reference (or -), input subtitles, truth (JSON), expected result
(sync or refuse), true ratio, input format, the input's frame rate (MDVD) or -.
Everything is drawn from a fixed seed, so a rerun makes the same films; a film whose
files are already there with the same settings is kept.
"""
import argparse
import array
import hashlib
import json
import math
import os
import random
import shutil
import subprocess
import sys
import wave
from concurrent.futures import ThreadPoolExecutor

RATE = 22050  # espeak-ng's own rate: the mix is made at it, ffmpeg resamples to 48 kHz
VERSION = 4   # bump when the films change, so old ones are made again

WORDS = {
    "en": "the house river morning never always window yesterday people money train night "
          "brother station quiet listen tomorrow remember doctor letter garden minute story "
          "believe hospital dinner evening coffee street island summer winter problem".split(),
    "de": "das Haus immer morgen niemals Fenster gestern Leute Geld Zug Nacht Bruder Bahnhof "
          "leise zuhören erinnern Arzt Brief Garten Minute Geschichte glauben Krankenhaus "
          "Abendessen Kaffee Straße Insel Sommer Winter Problem wirklich vielleicht".split(),
    "es": "la casa siempre mañana nunca ventana ayer gente dinero tren noche hermano estación "
          "tranquilo escuchar recordar médico carta jardín minuto historia creer hospital "
          "cena café calle isla verano invierno problema verdad quizás".split(),
    "fr": "la maison toujours demain jamais fenêtre hier gens argent train nuit frère gare "
          "calme écouter souvenir médecin lettre jardin minute histoire croire hôpital dîner "
          "café rue île été hiver problème vraiment peut-être".split(),
    "it": "la casa sempre domani mai finestra ieri gente soldi treno notte fratello stazione "
          "tranquillo ascoltare ricordare medico lettera giardino minuto storia credere "
          "ospedale cena caffè strada isola estate inverno problema davvero forse".split(),
    "nl": "het huis altijd morgen nooit raam gisteren mensen geld trein nacht broer station "
          "rustig luisteren herinneren dokter brief tuin minuut verhaal geloven ziekenhuis "
          "avondeten koffie straat eiland zomer winter probleem echt misschien".split(),
}
VOICES = {
    "en": ["en-us", "en-gb", "en-us+f3", "en-gb+m3", "en-us+f2", "en-gb-x-rp+m5"],
    "de": ["de", "de+f3", "de+m2", "de+f4", "de+m5"],
    "es": ["es", "es+f3", "es-419+m3", "es+f2", "es-419+m6"],
    "fr": ["fr-fr", "fr-fr+f3", "fr-be+m3", "fr-fr+f4", "fr-ch+m2"],
    "it": ["it", "it+f3", "it+m3", "it+f2", "it+m6"],
    "nl": ["nl", "nl+f3", "nl+m3", "nl+f4", "nl+m2"],
}

# name: language, container, video rate, input format, minutes
FILMS = {
    "en25mkv": ("en", "mkv", "25", "sr", 22),
    "de23avi": ("de", "avi", "24000/1001", "mpl2", 22),
    "es23mkv": ("es", "mkv", "24000/1001", "sr", 22),
    "fr25avi": ("fr", "avi", "25", "mdvd", 22),
    "it25mkv": ("it", "mkv", "25", "sr", 22),
    "nl23avi": ("nl", "avi", "24000/1001", "sr", 22),
    "long": ("en", "mkv", "24000/1001", "sr", 120),
}
# The film whose subtitles each film is given in its "another film" cases.
OTHER = {"en25mkv": "de23avi", "de23avi": "es23mkv", "es23mkv": "fr25avi",
         "fr25avi": "it25mkv", "it25mkv": "nl23avi", "nl23avi": "en25mkv"}
RATIOS = [25 / (24000 / 1001), (24000 / 1001) / 25, 24 / (24000 / 1001),
          (24000 / 1001) / 24, 25 / 24, 24 / 25]


def rate_of(text):
    num, _, den = text.partition("/")
    return float(num) / float(den or 1)


def run(cmd, **kw):
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, **kw)


def sox_clip(path, *effects):
    run(["sox", "-n", "-r", str(RATE), "-c", "1", "-b", "16", path] + list(effects))


def read_pcm(path):
    with wave.open(path) as w:
        assert w.getframerate() == RATE and w.getnchannels() == 1 and w.getsampwidth() == 2
        return w.readframes(w.getnframes())


def trim_silence(pcm, threshold=250):
    """The clip from its first to its last sample louder than the threshold."""
    a = array.array("h", pcm)
    first = 0
    while first < len(a) and abs(a[first]) < threshold:
        first += 1
    last = len(a)
    while last > first and abs(a[last - 1]) < threshold:
        last -= 1
    return a[first:last].tobytes()


def make_speech(work, lang, count, rng, jobs):
    """count clips of random sentences in lang: [(pcm bytes, text)]."""
    specs = []
    for i in range(count):
        words = rng.choices(WORDS[lang], k=rng.choice([2, 3, 4, 5, 6, 7, 8, 10, 12, 15]))
        text = " ".join(words).capitalize() + rng.choice([".", ".", "?", "!", "..."])
        if len(words) > 7 and rng.random() < 0.5:
            cut = len(words) // 2
            text = " ".join(words[:cut]).capitalize() + ", " + " ".join(words[cut:]) + "."
        specs.append((os.path.join(work, f"say{i}.wav"), rng.choice(VOICES[lang]),
                      rng.randint(135, 195), rng.randint(25, 75), rng.randint(60, 170), text))

    def say(spec):
        path, voice, speed, pitch, amp, text = spec
        run(["espeak-ng", "-v", voice, "-s", str(speed), "-p", str(pitch), "-a", str(amp),
             "-w", path, text])
        pcm = trim_silence(read_pcm(path))
        os.remove(path)
        return pcm, text

    with ThreadPoolExecutor(jobs) as pool:
        return [c for c in pool.map(say, specs) if len(c[0]) > RATE // 5]


def make_sounds(work):
    """Loud non-speech sounds for the pauses, and the beds scenes are laid on."""
    fx = {
        "bang": ["synth", "0.35", "brownnoise", "fade", "q", "0.003", "0.35", "0.3", "gain", "-n", "-1"],
        "blast": ["synth", "1.6", "brownnoise", "lowpass", "600", "fade", "q", "0.01", "1.6",
                  "1.3", "gain", "-n", "-2"],
        "siren": ["synth", "3.5", "sine", "650-1250", "tremolo", "1.2", "60", "gain", "-n", "-6"],
        "knock": ["synth", "0.07", "whitenoise", "bandpass", "900", "300", "fade", "q", "0.002",
                  "0.07", "0.05", "pad", "0", "0.25", "repeat", "3", "gain", "-n", "-4"],
        "bell": ["synth", "2.5", "sine", "1000", "sine", "1260", "remix", "-", "tremolo", "18",
                 "100", "gain", "-n", "-8"],
        "sting": ["synth", "2.8", "pluck", "C3", "pluck", "E3", "pluck", "G3", "pluck", "C4",
                  "remix", "-", "gain", "-n", "-2"],
        "engine": ["synth", "4", "sawtooth", "55", "sawtooth", "57", "remix", "-", "lowpass",
                   "400", "tremolo", "8", "40", "gain", "-n", "-5"],
        "applause": ["synth", "3", "pinknoise", "bandpass", "1800", "1500", "tremolo", "14", "70",
                     "fade", "q", "0.2", "3", "0.8", "gain", "-n", "-5"],
        "whistle": ["synth", "1.2", "sine", "1800-2600", "gain", "-n", "-10"],
    }
    beds = {
        "hiss": ["synth", "40", "pinknoise", "gain", "-n", "-28"],
        "rumble": ["synth", "40", "brownnoise", "lowpass", "500", "gain", "-n", "-20"],
        "cafe": ["synth", "40", "pinknoise", "bandpass", "900", "1200", "tremolo", "3", "50",
                 "gain", "-n", "-24"],
        "rain": ["synth", "40", "whitenoise", "gain", "-6", "highpass", "2500", "gain", "-n", "-28"],
        "room": ["synth", "40", "pinknoise", "gain", "-n", "-40"],
    }
    sounds = {}
    for name, effects in {**fx, **beds}.items():
        path = os.path.join(work, name + ".wav")
        sox_clip(path, *effects)
        sounds[name] = read_pcm(path)
    # Music: a progression of plucked or held chords with a bass line, 2 s a chord.
    chords = [("A2", "C3", "E3"), ("F2", "A2", "C3"), ("C3", "E3", "G3"), ("G2", "B2", "D3"),
              ("D3", "F3", "A3"), ("E2", "G2", "B2")]
    for style, synth in (("music", "pluck"), ("pad", "triangle")):
        parts = []
        for k in range(20):
            notes = chords[k % len(chords)]
            path = os.path.join(work, f"{style}{k}.wav")
            args = ["synth", "2"]
            for n in notes:
                args += [synth, n]
            args += ["sine", notes[0].replace("2", "1").replace("3", "2"), "remix", "-",
                     "tremolo", "4", "25", "gain", "-n", "-20" if style == "music" else "-24"]
            sox_clip(path, *args)
            parts.append(read_pcm(path))
        sounds[style] = b"".join(parts)
        loud = array.array("h", sounds[style])
        sounds[style + "_loud"] = array.array("h", (max(-32767, min(32767, 4 * s))
                                                    for s in loud)).tobytes()
    return sounds


class Timeline:
    """Utterances, sounds and bed stretches of one film, in samples."""

    def __init__(self):
        self.speech = []  # (start, pcm, text)
        self.fx = []      # (start, pcm)
        self.bed = []     # (start, length, name)
        self.signs = []   # (start, end) seconds of subtitles over no speech


def lay_out(clips, sounds, minutes, rng):
    tl = Timeline()
    total = int(minutes * 60 * RATE)
    t = 0
    clip = 0
    scene_no = 0
    while t < total:
        if scene_no == 0:
            kind, length = "titles", rng.uniform(40, 80)
        elif total - t < 120 * RATE:
            kind, length = "credits", (total - t) / RATE
        else:
            kind = rng.choices(["dialogue", "action", "music", "quiet"], [6, 2, 1, 1])[0]
            length = rng.uniform(40, 180)
        scene_no += 1
        end = min(total, t + int(length * RATE))
        bed = {"titles": "music_loud", "credits": "music_loud", "music": "music_loud",
               "action": rng.choice(["rumble", "rain", "music"]),
               "dialogue": rng.choice(["hiss", "cafe", "music", "pad", "room", "rain"]),
               "quiet": rng.choice(["room", "hiss"])}[kind]
        tl.bed.append((t, end - t, bed))
        if kind in ("titles", "credits", "music"):
            # Signs and song lines over no speech, a loud sound or two.
            s = t + int(rng.uniform(3, 10) * RATE)
            while s + 4 * RATE < end:
                if rng.random() < 0.5:
                    tl.signs.append((s / RATE, s / RATE + rng.uniform(2, 4)))
                if rng.random() < 0.3:
                    tl.fx.append((s + 5 * RATE, sounds[rng.choice(["sting", "bell", "applause"])]))
                s += int(rng.uniform(8, 20) * RATE)
            t = end
            continue
        pos = t + int(rng.uniform(1, 4) * RATE)
        while True:
            pcm, text = clips[clip % len(clips)]
            if pos + len(pcm) // 2 >= end:
                break
            clip += 1
            tl.speech.append((pos, pcm, text))
            pos += len(pcm) // 2
            if kind == "dialogue":
                gap = rng.choices([rng.uniform(0.12, 0.6), rng.uniform(0.7, 2.5),
                                   rng.uniform(3, 9)], [5, 4, 1])[0]
                fx_chance = 0.12
            elif kind == "action":
                gap = rng.uniform(2, 8)
                fx_chance = 0.7
            else:
                gap = rng.uniform(2.5, 12)
                fx_chance = 0.15
            gap = int(gap * RATE)
            if gap > 1.2 * RATE and rng.random() < fx_chance:
                name = rng.choice(["bang", "blast", "siren", "knock", "bell", "sting", "engine",
                                   "applause", "whistle"])
                snd = sounds[name]
                room = gap - int(0.3 * RATE)
                if len(snd) // 2 < room:
                    tl.fx.append((pos + int(0.15 * RATE)
                                  + rng.randint(0, room - len(snd) // 2), snd))
            if kind == "quiet" and gap > 4 * RATE and rng.random() < 0.1:
                tl.signs.append(((pos + RATE) / RATE, (pos + 3 * RATE) / RATE))
            pos += gap
        t = end
    return tl, total


def write_track(path, events, total):
    """A raw 16-bit track of total samples with each (start, pcm) at its place; later
    events that would overlap an earlier one start after it."""
    with open(path, "wb") as f:
        at = 0
        chunk = bytes(2 * RATE)
        for start, pcm in sorted(events, key=lambda e: e[0]):
            start = max(start, at)
            if start >= total:
                break
            while at < start:
                n = min(start - at, RATE)
                f.write(chunk[:2 * n])
                at += n
            pcm = pcm[:2 * (total - at)]
            f.write(pcm)
            at += len(pcm) // 2
        while at < total:
            n = min(total - at, RATE)
            f.write(chunk[:2 * n])
            at += n


def write_bed(path, beds, sounds, total):
    with open(path, "wb") as f:
        for start, length, name in beds:
            src = sounds[name]
            off = (start * 7919) % (len(src) // 2)  # each scene from another place of the bed
            left = length
            while left > 0:
                n = min(left, len(src) // 2 - off)
                f.write(src[2 * off:2 * (off + n)])
                left -= n
                off = 0


def mux(work, out, container, fps, minutes):
    raw = ["-t", "raw", "-r", str(RATE), "-e", "signed", "-b", "16", "-c", "1"]
    mix = os.path.join(work, "mix.wav")
    run(["sox", "-m", "-v", "0.9"] + raw + [os.path.join(work, "speech.raw"), "-v", "0.8"] + raw
        + [os.path.join(work, "fx.raw"), "-v", "1"] + raw + [os.path.join(work, "bed.raw"), mix])
    video = ["-f", "lavfi", "-i", f"color=c=0x203040:s=96x54:r={fps}:d={minutes * 60}"]
    if container == "mkv":
        codecs = ["-c:v", "libx264", "-preset", "ultrafast", "-tune", "stillimage",
                  "-c:a", "aac", "-b:a", "96k"]
    else:
        codecs = ["-c:v", "mpeg4", "-q:v", "20", "-c:a", "libmp3lame", "-b:a", "96k"]
    run(["ffmpeg", "-y", "-loglevel", "error"] + video
        + ["-i", mix, "-shortest", "-ac", "2", "-ar", "48000"] + codecs + [out])
    os.remove(mix)


# --- subtitles --------------------------------------------------------------------------

def human_timing(tl, rng, missing=0.05, style=0):
    """Subtitles for the timeline's speech as a subtitler would time them, in seconds:
    [(start, end, text)], sorted, apart by at least 80 ms. style 1 is a second subtitler
    (another lead-in and lead-out, other merges) for reference files."""
    utter = [(s / RATE, (s + len(p) // 2) / RATE, text) for s, p, text in tl.speech]
    lead_in = (0.0, 0.25) if style == 0 else (-0.1, 0.15)
    lead_out = (0.2, 0.8) if style == 0 else (0.1, 0.5)
    merge_gap = 0.45 if style == 0 else 0.3
    subs = []
    i = 0
    while i < len(utter):
        s, e, text = utter[i]
        if rng.random() < missing:  # background speech nobody subtitled
            i += 1
            continue
        # Two short replies close together become one two-line subtitle.
        if (i + 1 < len(utter) and utter[i + 1][0] - e < merge_gap and e - s < 2.5
                and utter[i + 1][1] - s < 6 and rng.random() < 0.7):
            e = utter[i + 1][1]
            text = "- " + text + "\n- " + utter[i + 1][2]
            i += 1
        i += 1
        start = s - rng.uniform(*lead_in)
        end = e + rng.uniform(*lead_out)
        if end - start > 7:  # too long to read as one: split at its middle
            mid = (start + end) / 2
            words = text.split()
            half = max(1, len(words) // 2)
            subs.append([start, mid - 0.04, " ".join(words[:half])])
            subs.append([mid + 0.04, end, " ".join(words[half:])])
        else:
            subs.append([start, max(end, start + 1.0), text])
    for s, e in tl.signs:
        subs.append([s, e, rng.choice(["[NAPIS]", "♪ ♪", "[MUZYKA]", "[SZYLD]"])])
    subs.sort(key=lambda x: x[0])
    for a, b in zip(subs, subs[1:]):
        b[0] = max(b[0], a[0] + 0.3)
        a[1] = min(a[1], b[0] - 0.08)
        a[1] = max(a[1], a[0] + 0.2)
    return [(max(0.0, round(s, 3)), max(0.0, round(e, 3)), t) for s, e, t in subs]


def write_subs(path, subs, fmt, fps):
    """subs: [(start, end, text)] in seconds, in the given format, UTF-8 with CR LF."""
    lines = []
    for n, (s, e, text) in enumerate(subs, 1):
        s, e = max(0.0, s), max(0.0, e)
        if fmt == "sr":
            def clock(t):
                ms = int(round(t * 1000))
                return "%02d:%02d:%02d,%03d" % (ms // 3600000, ms // 60000 % 60, ms // 1000 % 60,
                                                ms % 1000)
            lines += [str(n), clock(s) + " --> " + clock(e)] + text.split("\n") + [""]
        elif fmt == "mpl2":
            lines.append("[%d][%d]%s" % (round(s * 10), round(e * 10), text.replace("\n", "|")))
        elif fmt == "mdvd":
            lines.append("{%d}{%d}%s" % (round(s * fps), round(e * fps), text.replace("\n", "|")))
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write("".join(line + "\r\n" for line in lines))


def make_cases(name, film, tl, total, fmt, fps_text, rng, out):
    """The case files of one film; returns the case lines and its true subtitles."""
    fps = rate_of(fps_text)
    length = total / RATE
    truth = human_timing(tl, random.Random(rng.random()))
    ref = human_timing(tl, random.Random(rng.random()), missing=0.08, style=1)
    d = os.path.join(out, name)
    cases = []
    ext = {"sr": "srt", "mpl2": "txt", "mdvd": "sub"}[fmt]

    def case(kind, subs, truths, expect="sync", ratio=1.0, reference=None, sub_fmt=fmt):
        # A file has no times before zero: what would fall there is not in it.
        kept = [i for i, (s, _, _) in enumerate(subs) if s >= 0]
        subs, truths = [subs[i] for i in kept], [truths[i] for i in kept]
        cname = f"{name}-{kind}"
        path = os.path.join(d, f"{kind}.{ext}")
        write_subs(path, subs, sub_fmt, fps)
        tpath = os.path.join(d, f"{kind}.truth.json")
        with open(tpath, "w") as f:
            json.dump({"ratio": ratio, "truth": truths}, f)
        cases.append([cname, kind, film, reference or "-", path, tpath, expect, "%.9f" % ratio,
                      sub_fmt, "%.6f" % fps if sub_fmt == "mdvd" else "-"])

    starts = [(s, e) for s, e, _ in truth]
    # In sync already.
    case("sync", truth, starts)
    # An offset only: the subtitles late or early by up to a few minutes.
    off = rng.choice([-1, 1]) * rng.uniform(2, min(240, length / 5))
    case("offset", [(s - off, e - off, t) for s, e, t in truth], starts)
    # A speed ratio and an offset (MDVD keeps its frames, so it has none: see below).
    if fmt != "mdvd":
        r = rng.choice(RATIOS)
        off = rng.uniform(-30, 30)
        case("ratio", [(s * r + off, e * r + off, t) for s, e, t in truth], starts, ratio=r)

    # Cuts: the film has a stretch the subtitles lack (a scene the file's release lacks:
    # its subtitles are gone and the later ones early), or the file has one the film
    # lacks (an ad break or a recap cut out of this copy: the later ones late, subtitles
    # in between that fit nowhere).
    def cut(subs, n_cuts, opening=0.0):
        moved = [[s, e, t, (s, e)] for s, e, t in subs]
        # From the last cut to the first, so that each point is still where it was drawn.
        points = sorted(rng.uniform(0.15, 0.85) * length for _ in range(n_cuts))
        for p in reversed(points):
            size = rng.uniform(20, 120)
            if rng.random() < 0.5:
                moved = [m for m in moved if not (p <= m[0] < p + size)]
                moved = [[m[0] - size, m[1] - size] + m[2:] if m[0] >= p + size else m
                         for m in moved]
            else:
                later = [[m[0] + size, m[1] + size] + m[2:] if m[0] >= p else m for m in moved]
                fill = [m for m in moved if p - size <= m[0] < p]
                extra = [[m[0] + size, m[1] + size, m[2], None] for m in fill]
                moved = sorted(later + extra, key=lambda m: m[0])
        if opening:
            first = [[m[0], m[1], m[2], None] for m in moved if m[0] < opening]
            moved = first + [[m[0] + opening, m[1] + opening] + m[2:] for m in moved]
        off = rng.uniform(-20, 20)
        return ([(m[0] + off, m[1] + off, m[2]) for m in moved], [m[3] for m in moved])

    for k in (1, 2, 3):
        subs, truths = cut(truth, k)
        case(f"cuts{k}", subs, truths)
    subs, truths = cut(truth, 0, opening=rng.uniform(30, 150))
    case("opening", subs, truths)
    # Against a reference that fits the film: the same faults, or worse.
    refpath = os.path.join(d, "reference.srt")
    write_subs(refpath, ref, "sr", fps)
    r = rng.choice(RATIOS) if fmt != "mdvd" else 1.0
    subs, truths = cut(truth, 2)
    case("ref", [(s * r, e * r, t) for s, e, t in subs], truths, ratio=r, reference=refpath)
    return cases, truth, ref, refpath


def build_film(name, out, jobs, minutes=None):
    lang, container, fps, fmt, film_minutes = FILMS[name]
    minutes = minutes or film_minutes
    d = os.path.join(out, name)
    film = os.path.join(d, "film." + container)
    stamp = os.path.join(d, "stamp.json")
    key = json.loads(json.dumps({"version": VERSION, "film": FILMS[name], "minutes": minutes}))
    if os.path.exists(stamp) and os.path.exists(film):
        with open(stamp) as f:
            if json.load(f) == key:
                with open(os.path.join(d, "cases.json")) as g:
                    kept = json.load(g)
                # Paths are absolute, so that the cases run from any folder.
                if all(os.path.isabs(c[2]) for c in kept["cases"]):
                    return kept
    shutil.rmtree(d, ignore_errors=True)
    work = os.path.join(d, "work")
    os.makedirs(work)
    seed = int(hashlib.sha256(name.encode()).hexdigest()[:8], 16)
    rng = random.Random(seed)
    sounds = make_sounds(work)
    clips = make_speech(work, lang, 600 if minutes > 60 else 420, rng, jobs)
    tl, total = lay_out(clips, sounds, minutes, rng)
    write_track(os.path.join(work, "speech.raw"), [(s, p) for s, p, _ in tl.speech], total)
    write_track(os.path.join(work, "fx.raw"), tl.fx, total)
    write_bed(os.path.join(work, "bed.raw"), tl.bed, sounds, total)
    mux(work, film, container, fps, minutes)
    shutil.rmtree(work)
    cases, truth, ref, refpath = make_cases(name, film, tl, total, fmt, fps, rng, out)
    result = {"cases": cases, "fmt": fmt, "fps": fps, "truth": truth, "ref": refpath,
              "speech": [(s / RATE, (s + len(p) // 2) / RATE) for s, p, _ in tl.speech],
              "beds": [(s / RATE, (s + n) / RATE, bed) for s, n, bed in tl.bed],
              "sounds": [(s / RATE, (s + len(p) // 2) / RATE) for s, p in tl.fx]}
    with open(os.path.join(d, "cases.json"), "w") as f:
        json.dump(result, f)
    with open(stamp, "w") as f:
        json.dump(key, f)
    return result


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("out")
    ap.add_argument("--films", default=",".join(FILMS))
    ap.add_argument("--minutes", type=float, help="every film this long (a quick look)")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    args = ap.parse_args()
    args.out = os.path.abspath(args.out)
    names = [n for n in args.films.split(",") if n]
    for n in names:
        if n not in FILMS:
            sys.exit(f"no film {n}; the films: {', '.join(FILMS)}")
    os.makedirs(args.out, exist_ok=True)
    with ThreadPoolExecutor(min(len(names), max(1, args.jobs // 2))) as pool:
        films = dict(zip(names, pool.map(lambda n: build_film(n, args.out, 4, args.minutes), names)))
    lines = []
    for n in names:
        lines += films[n]["cases"]
        other = OTHER.get(n)
        if other and other in films:
            # Another film's subtitles, against this film's sound and its reference.
            o = films[other]
            ext = {"sr": "srt", "mpl2": "txt", "mdvd": "sub"}[o["fmt"]]
            src = os.path.join(args.out, other, "sync." + ext)
            film = films[n]["cases"][0][2]
            fps = o["fps"]
            fpsv = rate_of(fps)
            none = os.path.join(args.out, n, "other.truth.json")
            with open(none, "w") as f:
                json.dump({"ratio": 1.0, "truth": []}, f)
            mdvd_fps = "%.6f" % fpsv if o["fmt"] == "mdvd" else "-"
            lines.append([f"{n}-other", "other", film, "-", src, none, "refuse", "1", o["fmt"],
                          mdvd_fps])
            lines.append([f"{n}-otherref", "otherref", film, films[n]["ref"], src, none,
                          "refuse", "1", o["fmt"], mdvd_fps])
    with open(os.path.join(args.out, "cases.tsv"), "w") as f:
        for line in lines:
            f.write("\t".join(line) + "\n")
    print(f"{len(lines)} cases in {os.path.join(args.out, 'cases.tsv')}")


if __name__ == "__main__":
    main()
