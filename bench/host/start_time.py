#!/usr/bin/env python3
"""Time from launching the desktop program to its first three playable candidates, under
Xvfb with a fresh data folder, and the steps between: the processes started, the host page
received and parsed, its first paint, the studio document staged and parsed, the studio shown.
Prints the median of the runs in seconds from launch, variant beside variant, each run of
every variant in turn so that the machine's load falls on all of them alike.

usage: start_time.py BUILD-DIR DIST-INDEX [--runs N] [--variant LABEL=HOST[,page=INDEX][,ENV=VALUE]...]

Without --variant the build's test host runs the page. With several, the first is the one the
others are compared with.
"""

import argparse
import os

import start_probe as probe


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("page")
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--variant", action="append", default=[])
    options = parser.parse_args()
    variants = probe.variants_of(options)
    times = {variant.label: [] for variant in variants}
    for number in range(options.runs):
        for variant in variants:
            steps, _ = probe.start_once(variant)
            times[variant.label].append(steps)
            print(f"run {number + 1} {variant.label}: shown after {steps['shown']:.3f} s", flush=True)
    width = max(10, *(len(v.label) + 2 for v in variants))
    print(f"\nseconds from launch, median of {options.runs} runs")
    print(f"{'':28}" + "".join(f"{v.label:>{width}}" for v in variants))
    for key, label in probe.STEPS:
        row = [probe.median([steps.get(key) for steps in times[v.label]]) for v in variants]
        if all(value is None for value in row):
            continue
        print(f"{label:28}" + "".join(f"{value:>{width}.3f}" if value is not None else f"{'-':>{width}}" for value in row))
    marks = sorted({key for runs in times.values() for steps in runs for key in steps if key.startswith("mark:")},
                   key=lambda key: probe.median([steps.get(key) for steps in times[variants[0].label]]) or 0)
    for key in marks:
        row = [probe.median([steps.get(key) for steps in times[v.label]]) for v in variants]
        print(f"{key:28}" + "".join(f"{value:>{width}.3f}" if value is not None else f"{'-':>{width}}" for value in row))
    shown = [probe.median([steps["shown"] for steps in times[v.label]]) for v in variants]
    for index, variant in enumerate(variants[1:], start=1):
        print(f"shown {variant.label} / {variants[0].label}: {shown[index] / shown[0]:.2f}")


if __name__ == "__main__":
    main()
