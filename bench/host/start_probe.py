"""One start of the desktop program under Xvfb, from launch until the studio shows its first
three candidates, with the times of the steps between and the memory each of the program's
processes holds once the window has come to rest. Shared by memory_at_rest.py and
start_time.py.

The program is the test host (the shipped program with its two dialogs answered by the
environment) showing the built page with a small driver added at the top of its head. The
driver watches the page and hands its figures over as a download, which the host writes where
PLINKWELL_TEST_SAVE_ANSWER says; nothing else of the page changes.

A variant names the program, the page and any environment to run them with, so that an older
build and the current one run side by side, start after start, in one run of a benchmark.
"""

import json
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "host", "tests"))
import host_window_test as window  # noqa: E402

# Epoch milliseconds of each step, as the page sees them: the host page's navigation and
# parse, its first paint, the studio frame added, the studio document parsed, and the moment
# the studio is shown with three candidates whose play buttons work. Animation frames are the
# clock: a step made while the page is busy is seen at the next frame it paints.
DRIVER = """
(() => {
  const at = {};
  const now = () => performance.timeOrigin + performance.now();
  at.navigation = performance.timeOrigin;
  const report = () => {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([JSON.stringify(at)], { type: 'application/json' }));
    link.download = 'report-shown.json';
    document.body.append(link); link.click(); link.remove();
  };
  document.addEventListener('DOMContentLoaded', () => {
    const timing = performance.getEntriesByType('navigation')[0];
    if (timing) at.responseEnd = performance.timeOrigin + timing.responseEnd;
    at.hostParsed = now();
  });
  const watch = () => {
    const frame = document.querySelector('#studio-host iframe');
    if (frame && !at.frameAdded) at.frameAdded = now();
    const inner = frame?.contentDocument;
    if (inner && !at.studioParsed && inner.URL === 'about:srcdoc' && inner.readyState !== 'loading') at.studioParsed = now();
    const shown = document.querySelector('#studio-host iframe:not(.staged)')?.contentDocument;
    const plays = shown ? shown.querySelectorAll('#cards .candidate button.play:not([disabled])') : [];
    if (plays.length >= 3) {
      at.shown = now();
      for (const entry of performance.getEntriesByType('paint')) at[entry.name] = performance.timeOrigin + entry.startTime;
      // Marks a studio build may set for a closer look at its own start.
      const studio = shown.defaultView.performance;
      for (const entry of studio.getEntriesByType('mark')) at[`mark:${entry.name}`] = studio.timeOrigin + entry.startTime;
      report();
      return;
    }
    requestAnimationFrame(watch);
  };
  requestAnimationFrame(watch);
})();
"""

# Steps in order, each timed from launch: (key in the report, label).
STEPS = (
    ("webProcess", "web process started"),
    ("navigation", "host page asked for"),
    ("responseEnd", "host page received"),
    ("hostParsed", "host page parsed"),
    ("first-contentful-paint", "host page painted"),
    ("frameAdded", "studio frame added"),
    ("studioParsed", "studio document parsed"),
    ("shown", "three playable candidates"),
    ("reported", "(report seen on disk)"),
)


class Variant:
    """label=HOST[,page=INDEX][,ENV=VALUE...]: a test host, a page and extra environment."""

    def __init__(self, text, default_page):
        label, _, rest = text.partition("=")
        parts = rest.split(",")
        self.label, self.host, self.page, self.env = label, os.path.abspath(parts[0]), default_page, {}
        for part in parts[1:]:
            key, _, value = part.partition("=")
            if key == "page":
                self.page = os.path.abspath(value)
            else:
                self.env[key] = value


def variants_of(options):
    """The --variant builds to run in turn, or the build folder's own test host alone."""
    page = os.path.abspath(options.page)
    host = os.path.join(options.build, "host", "tests", "plinkwell-test-host")
    return [Variant(text, page) for text in options.variant] or [Variant(f"current={host}", page)]


def started_at(pid):
    """A process's start in seconds since boot, to the kernel's clock tick."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[19]) / os.sysconf("SC_CLK_TCK")


def process_name(pid):
    with open(f"/proc/{pid}/comm") as f:
        return f.read().strip()


def held_kib(pid):
    """(PSS, private) in KiB: the process's share of every page it maps, and the pages that
    are its alone. PSS moves with how many other processes map the same libraries (other
    programs built on the web view on the same machine), the private part does not."""
    fields = {}
    with open(f"/proc/{pid}/smaps_rollup") as f:
        for line in f:
            words = line.split()
            if len(words) == 3 and words[2] == "kB":
                fields[words[0].rstrip(":")] = int(words[1])
    return fields.get("Pss", 0), fields.get("Private_Clean", 0) + fields.get("Private_Dirty", 0)


def kind(run, pid):
    if pid == run.program.pid:
        return "UI process"
    name = process_name(pid)
    if "WebProces" in name:
        return "web process"
    if "Network" in name:
        return "network process"
    return name


def memory(run):
    """(PSS, private) in KiB per kind of process, summed over the processes of each kind."""
    found = {}
    for pid in window.processes_of(run):
        try:
            what = kind(run, pid)
            pss, private = held_kib(pid)
        except OSError:
            continue
        before = found.get(what, (0, 0))
        found[what] = (before[0] + pss, before[1] + private)
    return found


def total(held, part=0):
    return sum(figures[part] for figures in held.values())


def settled_memory(run, settle):
    """Memory once the total has stopped moving by more than 1 MiB between readings half a
    second apart, after at least `settle` seconds, and at most 20 s after the report."""
    time.sleep(settle)
    deadline = time.monotonic() + 20
    last = memory(run)
    while time.monotonic() < deadline:
        time.sleep(0.5)
        now = memory(run)
        if abs(total(now) - total(last)) < 1024:
            return now
        last = now
    return last


def start_once(variant, settle=None):
    """One start: the step times in seconds from launch, and the memory at rest if asked."""
    args = type("Args", (), {})()
    args.host = variant.host
    run = window.Run(args)
    try:
        page = os.path.join(run.root, "page.html")
        with open(variant.page, encoding="utf-8") as f:
            html = f.read().replace("<head>", "<head><script>" + DRIVER + "</script>", 1)
        with open(page, "w", encoding="utf-8") as f:
            f.write(html)
        data = os.path.join(run.root, "data")
        os.makedirs(data)
        launched, booted = time.time(), time.clock_gettime(time.CLOCK_BOOTTIME)
        run.start(answer=os.path.join(run.out, "{name}"), PLINKWELL_TEST_PAGE=page, GSETTINGS_BACKEND="memory",
                  XDG_DATA_HOME=data, **variant.env)
        report = window.wait_report(run, "shown")
        steps = {key: value / 1000 - launched for key, value in report.items() if isinstance(value, (int, float))}
        steps["reported"] = time.time() - launched
        webs = [pid for pid in window.processes_of(run) if "WebProces" in process_name(pid)]
        if webs:
            steps["webProcess"] = min(started_at(pid) for pid in webs) - booted
        if os.environ.get("PLINKWELL_PROBE_RAW"):
            print(json.dumps(report), file=sys.stderr)
        held = settled_memory(run, settle) if settle is not None else None
        return steps, held
    finally:
        run.cleanup(keep=False)


def median(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else None
