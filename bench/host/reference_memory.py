#!/usr/bin/env python3
"""Peak memory of the desktop program's web process while a 25 MiB reference clip loads: a legal
54-minute clip of 8-bit mono at 8 kHz taken the short way (its first seconds only go to the
decoder), beside the same audio behind a chunk that keeps it from being shortened, so that the
decoder takes it whole as it took every file before. Each way runs in a program of its own under
Xvfb, chosen through the program's file chooser as a user does; the figure is the peak resident
size (VmHWM) of the web view's processes.

usage: reference_memory.py BUILD-DIR DIST-INDEX
"""

import math
import os
import struct
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "host", "tests"))
import host_window_test as window  # noqa: E402

# In the host page: once the studio is shown, report where "Choose audio" is, then report the
# reference zone's status once a load has settled.
DRIVER = """
document.addEventListener('DOMContentLoaded', () => {
  const report = (event, extra) => {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([JSON.stringify({ event, ...extra })], { type: 'application/json' }));
    link.download = `report-${event}.json`;
    document.body.append(link); link.click(); link.remove();
  };
  const wait = (test, then) => { const f = test(); if (f) then(f); else setTimeout(() => wait(test, then), 100); };
  wait(() => {
    const inner = document.querySelector('#studio-host iframe:not(.staged)')?.contentDocument;
    return inner?.querySelector('#cards .candidate') && !document.querySelector('#recovery-dialog[open]') ? inner : null;
  }, (inner) => {
    const button = inner.getElementById('reference-open');
    button.scrollIntoView({ block: 'center' });
    requestAnimationFrame(() => requestAnimationFrame(() => {
      const r = button.getBoundingClientRect();
      report('button', { x: Math.round(r.left + r.width / 2), y: Math.round(r.top + r.height / 2) });
      const line = inner.getElementById('reference-result');
      const start = line.textContent;
      wait(() => { const t = line.textContent; return t !== start && !t.startsWith('Analyzing') && !t.startsWith('端末内') ? t : null; },
        (status) => report('loaded', { status }));
    }));
  });
});
"""


def write_clip(path, junk):
    limit = 25 * 1024 * 1024
    fmt = b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, 8000, 8000, 1, 8)
    extra = (b"JUNK" + struct.pack("<I", junk) + bytes(junk)) if junk else b""
    size = limit - 12 - len(fmt) - len(extra) - 8
    tone = bytes(128 + int(90 * math.sin(2 * math.pi * 300 * i / 8000)) for i in range(8000))
    body = b"WAVE" + fmt + extra + b"data" + struct.pack("<I", size) + (tone * (size // 8000 + 1))[:size]
    with open(path, "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", len(body)) + body)


def web_peak_mib(run):
    peak = 0
    for pid in window.processes_of(run):
        try:
            with open(f"/proc/{pid}/comm") as f:
                if "WebProces" not in f.read():
                    continue
            with open(f"/proc/{pid}/status") as f:
                for line in f:
                    if line.startswith("VmHWM:"):
                        peak = max(peak, int(line.split()[1]) / 1024)
        except OSError:
            pass
    return peak


def measure(args, page_index, clip):
    run = window.Run(args)
    try:
        page = os.path.join(run.root, "page.html")
        with open(page_index, encoding="utf-8") as f:
            html = f.read().replace("<head>", "<head><script>" + DRIVER + "</script>", 1)
        with open(page, "w", encoding="utf-8") as f:
            f.write(html)
        run.start(answer=os.path.join(run.out, "{name}"), PLINKWELL_TEST_PAGE=page, GSETTINGS_BACKEND="memory")
        run.wait_window()
        button = window.wait_report(run, "button")
        before = web_peak_mib(run)
        dialogs = window.Dialogs(run)
        run.xdotool("mousemove", "--window", run.window, str(button["x"]), str(button["y"]), "click", "1")
        dialogs.wait(1, "the chooser")
        run.xdotool("key", "ctrl+l")
        run.xdotool("type", "--delay", "2", clip)
        window.wait_until(lambda: not dialogs.shown() or run.xdotool("key", "Return") == "-", 20, "the chooser to close",
                          interval=0.5)
        status = window.wait_report(run, "loaded")["status"]
        return before, web_peak_mib(run), status
    finally:
        run.cleanup(keep=False)


def main():
    build, page_index = sys.argv[1], os.path.abspath(sys.argv[2])
    args = type("Args", (), {})()
    args.host = os.path.abspath(os.path.join(build, "host", "tests", "plinkwell-test-host"))
    args.shipped = os.path.abspath(os.path.join(build, "host", "plinkwell"))
    args.real_dialogs = os.path.abspath(os.path.join(build, "host", "tests", "plinkwell-real-dialogs"))
    args.close_window = os.path.abspath(os.path.join(build, "host", "tests", "x11_close_window"))
    folder = tempfile.mkdtemp(prefix="plinkwell-reference-memory-")
    figures = {}
    for name, junk in (("short-way.wav", 0), ("whole.wav", 70000)):
        path = os.path.join(folder, name)
        write_clip(path, junk)
        figures[name] = measure(args, page_index, path)
        os.remove(path)
    os.rmdir(folder)
    short, whole = figures["short-way.wav"], figures["whole.wav"]
    print(f"web process peak before the load: {short[0]:.0f} MiB / {whole[0]:.0f} MiB")
    print(f"peak with the clip, first seconds to the decoder: {short[1]:.0f} MiB")
    print(f"peak with the clip, decoded whole:               {whole[1]:.0f} MiB")
    print(f"ratio whole / short way: {whole[1] / short[1]:.2f}; same status: {short[2] == whole[2]}")


if __name__ == "__main__":
    main()
