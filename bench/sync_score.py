#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Scores `vorin-cli autosync` results against the truth of the generated films.

    bench/sync_score.py CASES.tsv RESULTS_DIR

RESULTS_DIR/NAME.out is the subtitle file the command wrote for case NAME, NAME.rc its
exit status and NAME.time the report of /usr/bin/time -v. Prints, as Markdown, a row per
case (subtitles within 0.5 s of their true start, the median and the largest error,
the speed ratio the result shows against the true one, the exit status against the
expected one, time and peak memory), then the figures of each group of cases beside
their goals. Subtitles the truth places nowhere (those of a cut stretch the film lacks)
are not scored. A case refused that should have been synchronised scores 0 %.
"""
import difflib
import json
import os
import re
import statistics
import sys

RATIOS = {"1": 1.0, "25/23.976": 25 / (24000 / 1001), "23.976/25": (24000 / 1001) / 25,
          "24/23.976": 24 / (24000 / 1001), "23.976/24": (24000 / 1001) / 24,
          "25/24": 25 / 24, "24/25": 24 / 25}


def read_subs(path, fmt, fps):
    """[(start s, end s, text)] of a subtitle file in SR, MPL2 or MDVD."""
    with open(path, "rb") as f:
        data = f.read()
    if data.startswith(b"\xef\xbb\xbf"):
        data = data[3:]
    text = data.decode("utf-8", "replace").replace("\r\n", "\n")
    subs = []
    if fmt == "sr":
        time_line = re.compile(r"(\d+):(\d\d):(\d\d)[,.](\d{1,3})\s*-->\s*(\d+):(\d\d):(\d\d)[,.](\d{1,3})")
        block = None
        for line in text.split("\n"):
            m = time_line.match(line.strip())
            if m:
                g = [int(x) for x in m.groups()]
                block = [g[0] * 3600 + g[1] * 60 + g[2] + g[3] / 1000,
                         g[4] * 3600 + g[5] * 60 + g[6] + g[7] / 1000, []]
                subs.append(block)
                if len(subs) > 1 and subs[-2][2] and re.fullmatch(r"\d+", subs[-2][2][-1]):
                    subs[-2][2].pop()  # the next block's number
            elif block is not None and line.strip():
                block[2].append(line.strip())
        return [(s, e, "\n".join(t)) for s, e, t in subs]
    for line in text.split("\n"):
        if fmt == "mpl2":
            m = re.match(r"\[(\d+)\]\[(\d*)\](.*)", line)
            if m:
                s = int(m.group(1)) / 10
                subs.append((s, int(m.group(2)) / 10 if m.group(2) else s, m.group(3)))
        else:
            m = re.match(r"\{(\d+)\}\{(\d*)\}(.*)", line)
            if m:
                a, b = int(m.group(1)), int(m.group(2) or m.group(1))
                if not subs and a == b and a in (0, 1) and re.fullmatch(r"[\d.,]+", m.group(3)):
                    fps = float(m.group(3).replace(",", "."))  # the rate line
                    continue
                subs.append((a / fps, b / fps, m.group(3)))
    return [(s, e, t.replace("|", "\n")) for s, e, t in subs]


def pair(inp, out):
    """Index pairs (input, output): by position when the counts agree, else by text."""
    if len(inp) == len(out):
        return list(zip(range(len(inp)), range(len(out))))
    sm = difflib.SequenceMatcher(None, [t for _, _, t in inp], [t for _, _, t in out],
                                 autojunk=False)
    pairs = []
    for a, b, n in sm.get_matching_blocks():
        pairs += [(a + k, b + k) for k in range(n)]
    return pairs


def shown_ratio(inp, out, pairs):
    """The speed ratio the result applied, read off its times: the median slope between
    subtitles a minute or more apart, nearest of the usual ratios."""
    slopes = []
    j = 0
    for i in range(len(pairs)):
        while j < len(pairs) and inp[pairs[j][0]][0] - inp[pairs[i][0]][0] < 60:
            j += 1
        if j == len(pairs):
            break
        a, b = pairs[i], pairs[j]
        d_in = inp[b[0]][0] - inp[a[0]][0]
        slopes.append((out[b[1]][0] - out[a[1]][0]) / d_in)
    if not slopes:
        return None
    slope = statistics.median(slopes)
    return min(RATIOS.items(), key=lambda kv: abs(kv[1] - slope))


def time_report(path):
    wall, kb = None, None
    if os.path.exists(path):
        with open(path) as f:
            for line in f:
                line = line.strip()
                if line.startswith("Elapsed (wall clock) time"):
                    parts = line.rsplit(" ", 1)[1].split(":")
                    wall = sum(float(p) * 60 ** k for k, p in enumerate(reversed(parts)))
                elif line.startswith("Maximum resident set size"):
                    kb = int(line.rsplit(" ", 1)[1])
    return wall, kb


def score(case, results):
    name, kind, film, ref, inp_path, truth_path, expect, ratio, fmt, fps = case
    fps = float(fps) if fps != "-" else 25.0
    with open(truth_path) as f:
        t = json.load(f)
    rc_path = os.path.join(results, name + ".rc")
    rc = int(open(rc_path).read().strip()) if os.path.exists(rc_path) else None
    wall, kb = time_report(os.path.join(results, name + ".time"))
    row = {"name": name, "kind": kind, "expect": expect, "rc": rc, "wall": wall, "kb": kb,
           "scored": 0, "within": 0.0, "within01": 0.0, "median": None, "max": None,
           # The case made its input at ratio × the true times; the result undoes it.
           "ratio_true": min(RATIOS.items(), key=lambda kv: abs(kv[1] - 1 / float(ratio)))[0],
           "ratio_shown": None}
    row["refusal_right"] = (rc == 1) == (expect == "refuse")
    if expect == "refuse" or rc != 0:
        return row
    inp = read_subs(inp_path, fmt, fps)
    out = read_subs(os.path.join(results, name + ".out"), fmt, fps)
    truth = t["truth"]
    pairs = pair(inp, out)
    errors = [abs(out[o][0] - truth[i][0]) for i, o in pairs if truth[i] is not None]
    scored = sum(1 for x in truth if x is not None)
    row["scored"] = scored
    if errors:
        missing = scored - len(errors)  # subtitles the result lost count as wrong
        row["within"] = 100 * sum(e <= 0.5 for e in errors) / (len(errors) + missing)
        row["within01"] = 100 * sum(e <= 0.1 for e in errors) / (len(errors) + missing)
        row["median"] = statistics.median(errors)
        row["max"] = max(errors)
    shown = shown_ratio(inp, out, pairs)
    row["ratio_shown"] = shown[0] if shown else None
    return row


def fmt_num(x, digits=2):
    return "" if x is None else f"{x:.{digits}f}"


def main():
    cases_path, results = sys.argv[1], sys.argv[2]
    with open(cases_path) as f:
        cases = [line.rstrip("\n").split("\t") for line in f if line.strip()]
    rows = [score(c, results) for c in cases]
    print("| case | expected | exit | scored | within 0.5 s (%) | within 0.1 s (%) "
          "| median error (s) | largest error (s) | ratio: true | ratio: result | time (s) "
          "| peak memory (MB) |")
    print("|---|---|---:|---:|---:|---:|---:|---:|---|---|---:|---:|")
    for r in rows:
        print(f"| {r['name']} | {r['expect']} | {'' if r['rc'] is None else r['rc']} | "
              f"{r['scored']} | {fmt_num(r['within'], 1) if r['expect'] == 'sync' else ''} | "
              f"{fmt_num(r['within01'], 1) if r['expect'] == 'sync' else ''} | "
              f"{fmt_num(r['median'], 3)} | {fmt_num(r['max'], 2)} | "
              f"{r['ratio_true'] if r['expect'] == 'sync' else ''} | {r['ratio_shown'] or ''} | "
              f"{fmt_num(r['wall'], 2)} | {fmt_num(r['kb'] / 1024 if r['kb'] else None, 1)} |")

    def group(kinds, long=None):
        g = [r for r in rows if r["kind"] in kinds
             and (long is None or r["name"].startswith("long-") == long)]
        return g

    def pooled(g):
        """Within 0.5 s over all subtitles of the group, the worst case, the median."""
        n = sum(r["scored"] for r in g)
        good = sum(r["within"] * r["scored"] / 100 for r in g)
        return (100 * good / n if n else 0.0, min((r["within"] for r in g), default=0.0))

    print()
    print("| cases | goal | result | met |")
    print("|---|---|---|---|")
    lines = []
    plain = group({"sync", "offset", "ratio"})
    if plain:
        ok = sum(r["ratio_shown"] == r["ratio_true"] for r in plain)
        lines.append(("no cuts: speed ratio", "right in every case", f"{ok} of {len(plain)}",
                      ok == len(plain)))
        p, worst = pooled(plain)
        lines.append(("no cuts: within 0.5 s", "≥ 97 %", f"{p:.1f} % (worst case {worst:.1f} %)",
                      p >= 97))
        medians = [r["median"] for r in plain if r["median"] is not None]
        worst_median = max(medians) if len(medians) == len(plain) else None
        lines.append(("no cuts: median error", "≤ 0.2 s",
                      f"worst case {fmt_num(worst_median, 3)} s" if worst_median is not None
                      else "a case without a result", worst_median is not None
                      and worst_median <= 0.2))
    cut = group({"cuts1", "cuts2", "cuts3", "opening"})
    if cut:
        p, worst = pooled(cut)
        lines.append(("1–3 cuts or a missing opening: within 0.5 s", "≥ 95 %",
                      f"{p:.1f} % (worst case {worst:.1f} %)", p >= 95))
    ref = group({"ref"})
    if ref:
        p, worst = pooled(ref)
        lines.append(("against a reference: within 0.5 s", "≥ 99 %",
                      f"{p:.1f} % (worst case {worst:.1f} %)", p >= 99))
    other = group({"other", "otherref"})
    if other:
        ok = sum(r["rc"] == 1 for r in other)
        lines.append(("another film's subtitles refused", "every case", f"{ok} of {len(other)}",
                      ok == len(other)))
    sync = group({"sync"})
    if sync:
        worst = max((r["max"] for r in sync if r["max"] is not None), default=None)
        ok = all(r["rc"] == 0 and r["max"] is not None and r["max"] <= 0.1 for r in sync)
        lines.append(("already in sync: left within 0.1 s", "every subtitle",
                      f"largest error {fmt_num(worst, 3)} s", ok))
    wrongly = [r["name"] for r in rows if r["expect"] == "sync" and r["rc"] != 0]
    lines.append(("synchronisable cases refused", "none",
                  ", ".join(wrongly) if wrongly else "none", not wrongly))
    long = [r for r in rows if r["name"].startswith("long-") and r["wall"] is not None]
    if long:
        worst = max(r["wall"] for r in long)
        lines.append(("2-hour film, 2 cores", "≤ 15 s", f"slowest case {worst:.1f} s",
                      worst <= 15))
        short = [r["kb"] for r in rows if not r["name"].startswith("long-") and r["kb"]
                 and r["kind"] not in ("ref", "otherref")]
        big = [r["kb"] for r in long if r["kb"] and r["kind"] not in ("ref", "otherref")]
        if short and big:
            lines.append(("memory, 22-min films → 2-hour film", "independent of length",
                          f"{max(short) / 1024:.1f} MB → {max(big) / 1024:.1f} MB",
                          max(big) <= 1.2 * max(short) + 4096))
    for what, goal, result, met in lines:
        print(f"| {what} | {goal} | {result} | {'yes' if met else '**no**'} |")


if __name__ == "__main__":
    main()
