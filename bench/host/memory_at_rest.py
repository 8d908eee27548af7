#!/usr/bin/env python3
"""Memory of the desktop program at rest: started under Xvfb with a fresh data folder, shown
until its first three candidates play, then left until its memory stops moving. Prints the
proportional set size (PSS, from /proc/PID/smaps_rollup) of the UI process, the web process and
the network process, and their total: the median of the runs, variant beside variant, each
run of every variant in turn so that the machine's load falls on all of them alike.

usage: memory_at_rest.py BUILD-DIR DIST-INDEX [--runs N] [--settle S] [--variant LABEL=HOST[,page=INDEX][,ENV=VALUE]...]

Without --variant the build's test host runs the page. With several, the first is the one the
others are compared with.
"""

import argparse
import os

import start_probe as probe

ROWS = ("UI process", "web process", "network process")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("page")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--settle", type=float, default=10.0)
    parser.add_argument("--variant", action="append", default=[])
    options = parser.parse_args()
    variants = probe.variants_of(options)
    held = {variant.label: [] for variant in variants}
    for number in range(options.runs):
        for variant in variants:
            _, figures = probe.start_once(variant, settle=options.settle)
            held[variant.label].append(figures)
            print(f"run {number + 1} {variant.label}: " +
                  ", ".join(f"{name} {pss / 1024:.0f}" for name, (pss, _) in sorted(figures.items())) +
                  f", total {probe.total(figures) / 1024:.0f} MiB PSS, {probe.total(figures, 1) / 1024:.0f} MiB private",
                  flush=True)
    names = list(ROWS) + sorted({name for runs in held.values() for f in runs for name in f} - set(ROWS))
    width = max(12, *(len(v.label) for v in variants))
    medians = {}
    for part, title in ((0, "PSS"), (1, "private (USS)")):
        print(f"\n{title} at rest, MiB, median of {options.runs} runs")
        print(f"{'':18}" + "".join(f"{v.label:>{width}}" for v in variants))
        for name in names + ["total"]:
            row = []
            for variant in variants:
                runs = held[variant.label]
                values = [probe.total(f, part) if name == "total" else f.get(name, (0, 0))[part] for f in runs]
                row.append(probe.median(values) / 1024)
            medians[(part, name)] = row
            print(f"{name:18}" + "".join(f"{value:>{width}.0f}" for value in row))
    for index, variant in enumerate(variants[1:], start=1):
        print(f"total {variant.label} / {variants[0].label}: PSS {medians[(0, 'total')][index] / medians[(0, 'total')][0]:.2f}, "
              f"private {medians[(1, 'total')][index] / medians[(1, 'total')][0]:.2f}")


if __name__ == "__main__":
    main()
