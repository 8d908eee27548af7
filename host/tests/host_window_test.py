#!/usr/bin/env python3
"""Window tests of the desktop program: the real program and its real web view in an X server.

Each case starts its own Xvfb (so cases can run side by side), a fresh HOME, and the program;
it clicks the fixture page's buttons as a user does and checks files, folders and exit codes.
The test host answers Save As from PLINKWELL_TEST_SAVE_ANSWER and writes message boxes to
stderr ("message-box: ..."); the real dialogs are driven with the keyboard in one case.

usage: host_window_test.py CASE --host TEST-HOST --shipped PLINKWELL --real-dialogs PROGRAM
         --close-window HELPER
"""

import argparse
import fcntl
import json
import os
import random
import shutil
import signal
import sqlite3
import stat
import subprocess
import sys
import tempfile
import time
import wave
import zipfile

SCREEN_WIDTH, SCREEN_HEIGHT = 1280, 1024
WINDOW_TITLE = "Vantorel Plinkwell | Ver.1.00"
WINDOW_WIDTH, WINDOW_HEIGHT = 1160, 790
WINDOW_MIN_WIDTH, WINDOW_MIN_HEIGHT = 640, 480
DATA_PARTS = ("Vantorel", "Plinkwell")

# Button centres on the fixture page, in window coordinates.
BUTTONS = {
    "wav": (140, 115), "wav-upper": (400, 115), "zip": (660, 115), "json": (920, 115),
    "txt": (140, 205), "noext": (400, 205), "two": (660, 205), "navigate": (920, 205),
    "probe": (140, 295), "image": (400, 295), "linefeed": (920, 295), "top-blank": (660, 295), "top-srcdoc": (660, 475), "frame-linefeed": (920, 475),
    "confirm": (140, 475), "two-apart": (400, 475), "menu": (140, 640), "choose-audio": (400, 655),
    "open-arrangement": (660, 655),
}
MESSAGE_7 = "保存を開始できませんでした。\\nCould not start saving the file."
MESSAGE_2 = "書き込み可能なローカル設定フォルダーが必要です。\\nA writable local data folder is required."


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def wait_until(predicate, timeout, what, interval=0.1):
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"timed out after {timeout} s waiting for {what}")
        time.sleep(interval)


class XServer:
    """An Xvfb of its own on a display picked at random far above the ones xvfb-run -a takes, so
    that cases and other test suites can run side by side; the lock file settles any clash."""

    def __init__(self, width=SCREEN_WIDTH, height=SCREEN_HEIGHT):
        self.width, self.height = width, height
        for _ in range(30):
            number = random.randint(300, 9000)
            if os.path.exists(f"/tmp/.X{number}-lock"):
                continue
            process = subprocess.Popen(
                ["Xvfb", f":{number}", "-screen", "0", f"{width}x{height}x24", "-nolisten", "tcp",
                 # without -noreset the server resets whenever its last client leaves, and a
                 # program starting in that moment cannot connect
                 "-noreset"],
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            deadline = time.monotonic() + 15
            while process.poll() is None and time.monotonic() < deadline:
                answered = subprocess.run(["xdpyinfo", "-display", f":{number}"], capture_output=True)
                if answered.returncode == 0:
                    self.process = process
                    self.display = f":{number}"
                    return
                time.sleep(0.05)
            if process.poll() is None:
                process.kill()
                process.wait()
        raise Failure("could not start Xvfb")

    def stop(self):
        self.process.terminate()
        self.process.wait(10)


class Run:
    """One test: a scratch folder with HOME inside, an X server, and at most one program at a time."""

    def __init__(self, args, screen=(SCREEN_WIDTH, SCREEN_HEIGHT)):
        self.args = args
        self.root = tempfile.mkdtemp(prefix="plinkwell-window-test-")
        self.home = os.path.join(self.root, "home")
        self.out = os.path.join(self.root, "out")
        os.makedirs(self.home)
        os.makedirs(self.out)
        self.x = XServer(*screen)
        self.program = None
        self.stderr_path = os.path.join(self.root, "stderr.txt")
        self.window = None

    # The environment ------------------------------------------------------------------------

    def environment(self, **overrides):
        env = {key: value for key, value in os.environ.items() if not key.startswith("XDG_")}
        env.update(HOME=self.home, DISPLAY=self.x.display, NO_AT_BRIDGE="1", GTK_A11Y="none", LANG="C.UTF-8")
        env.pop("PLINKWELL_TEST_SAVE_ANSWER", None)
        env.pop("WAYLAND_DISPLAY", None)
        for key, value in overrides.items():
            if value is None:
                env.pop(key, None)
            else:
                env[key] = value
        return env

    @property
    def data_folder(self):
        return os.path.join(self.home, ".local", "share", *DATA_PARTS)

    def assets_folders(self):
        if not os.path.isdir(self.data_folder):
            return []
        return sorted(name for name in os.listdir(self.data_folder) if name.startswith("assets-"))

    # The program ----------------------------------------------------------------------------

    def start(self, binary=None, answer=None, cwd=None, **env):
        check(self.program is None, "a program is already running")
        self.stderr_file = open(self.stderr_path, "w")
        env.setdefault("PLINKWELL_TEST_SAVE_ANSWER", answer)
        self.program = subprocess.Popen([binary or self.args.host], env=self.environment(**env),
                                        stdout=subprocess.DEVNULL, stderr=self.stderr_file, cwd=cwd or self.root)
        return self.program

    def stderr(self):
        with open(self.stderr_path, encoding="utf-8", errors="replace") as f:
            return f.read()

    def lines(self, prefix):
        return [line[len(prefix):] for line in self.stderr().splitlines() if line.startswith(prefix)]

    def xdotool(self, *words):
        done = subprocess.run(["xdotool", *words], env=self.environment(), capture_output=True, text=True)
        return done.stdout.strip() if done.returncode == 0 else None

    def wait_window(self):
        def find():
            check(self.program.poll() is None, f"the program ended early ({self.program.returncode}):\n{self.stderr()}")
            found = self.xdotool("search", "--onlyvisible", "--name", "^Vantorel Plinkwell")
            return found.split()[0] if found else None
        self.window = wait_until(find, 30, "the main window")
        return self.window

    def geometry(self):
        text = self.xdotool("getwindowgeometry", "--shell", self.window) or ""
        values = dict(line.split("=", 1) for line in text.splitlines() if "=" in line)
        return {key: int(values[key]) for key in ("X", "Y", "WIDTH", "HEIGHT")}

    def screenshot(self):
        """The whole screen as raw RGB bytes."""
        done = subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"], env=self.environment(),
                              capture_output=True)
        check(done.returncode == 0 and len(done.stdout) == self.x.width * self.x.height * 3, "screenshot failed")
        return done.stdout

    def save_screenshot(self, name):
        target = os.path.join(os.getcwd(), name)
        subprocess.run(["import", "-window", "root", target], env=self.environment(), capture_output=True)
        return target

    def window_colours(self, shot):
        g = self.geometry()
        colours = set()
        for y in range(g["Y"], g["Y"] + g["HEIGHT"], 3):
            row = shot[(y * self.x.width + g["X"]) * 3:(y * self.x.width + g["X"] + g["WIDTH"]) * 3]
            colours.update(row[i:i + 3] for i in range(0, len(row), 9))
        return colours

    def wait_fixture_ready(self):
        """The fixture paints a magenta bar along its top once its script has run."""
        self.wait_window()

        def magenta():
            g = self.geometry()
            shot = self.screenshot()
            at = ((g["Y"] + 20) * self.x.width + g["X"] + 20) * 3
            return shot[at:at + 3] == b"\xff\x00\xff"
        wait_until(magenta, 30, "the fixture page", interval=0.25)

    def click(self, button):
        x, y = BUTTONS[button]
        self.xdotool("mousemove", "--window", self.window, str(x), str(y), "click", "1")

    def close_window(self):
        subprocess.run([self.args.close_window, self.window], env=self.environment(), check=True)

    def wait_exit(self, timeout=30):
        try:
            code = self.program.wait(timeout)
        except subprocess.TimeoutExpired:
            raise Failure(f"the program did not end within {timeout} s")
        self.program = None
        self.stderr_file.close()
        return code

    def stop(self):
        if self.program is not None and self.program.poll() is None:
            self.program.kill()
            self.program.wait()
        self.program = None

    def cleanup(self, keep):
        self.stop()
        self.x.stop()
        if keep:
            print(f"scratch folder kept: {self.root}")
        else:
            shutil.rmtree(self.root, ignore_errors=True)

    # Files -----------------------------------------------------------------------------------

    def stray_files(self):
        """Files written anywhere in the scratch folder except the data folder and the answers."""
        found = []
        for base, folders, files in os.walk(self.root):
            if base.startswith(os.path.join(self.home, ".local")) or base.startswith(os.path.join(self.home, ".cache")):
                continue
            found += [os.path.join(base, name) for name in files if os.path.join(base, name) != self.stderr_path]
        return found

    def wait_file(self, name, timeout=20, replacing=None):
        """Waits for a download to land as out/NAME (other than the bytes `replacing`)."""
        path = os.path.join(self.out, name)

        def landed():
            # WebKit writes to a temporary file first and renames it at the end.
            if not os.path.exists(path) or os.path.exists(path + ".wkdownload"):
                return False
            with open(path, "rb") as f:
                data = f.read()
            return len(data) > 0 and data != replacing
        wait_until(landed, timeout, name)
        return path


def mode(path):
    return stat.S_IMODE(os.stat(path).st_mode)


def check_cleaned_up(run, code):
    check(code == 0, f"exit code {code}, expected 0:\n{run.stderr()}")
    check(run.assets_folders() == [], f"assets folder left behind: {run.assets_folders()}")
    check(os.path.isdir(os.path.join(run.data_folder, "WebKitGTK")), "the web view's data folder was removed")


def check_wav(path):
    with wave.open(path, "rb") as w:
        check((w.getnchannels(), w.getsampwidth(), w.getframerate(), w.getnframes()) == (1, 2, 48000, 480),
              f"{path}: unexpected WAV parameters")


# The cases -----------------------------------------------------------------------------------

def case_shows_page(run):
    """The shipped program opens its window, shows its page, and a request to end cleans up."""
    run.start(run.args.shipped)
    run.wait_window()
    check(run.xdotool("getwindowname", run.window) == WINDOW_TITLE, "window title")
    g = wait_until(lambda: (lambda g: g if g["WIDTH"] == WINDOW_WIDTH else None)(run.geometry()), 10, "window size")
    check((g["WIDTH"], g["HEIGHT"]) == (WINDOW_WIDTH, WINDOW_HEIGHT), f"window size {g}")
    check((g["X"], g["Y"]) == ((SCREEN_WIDTH - WINDOW_WIDTH) // 2, (SCREEN_HEIGHT - WINDOW_HEIGHT) // 2),
          f"window not centred: {g}")
    # The window manager keeps the window from shrinking below the size the page is laid out for.
    hints = subprocess.run(["xprop", "-id", run.window, "WM_NORMAL_HINTS"], env=run.environment(),
                           capture_output=True, text=True).stdout
    check(f"minimum size: {WINDOW_MIN_WIDTH} by {WINDOW_MIN_HEIGHT}" in hints, f"no minimum window size: {hints!r}")
    # A blank or unpainted view has one or two colours; a page with text and shapes has many.
    wait_until(lambda: len(run.window_colours(run.screenshot())) >= 24, 45, "the page to be drawn", interval=0.5)

    assets = run.assets_folders()
    check(len(assets) == 1, f"expected one assets folder, found {assets}")
    folder = os.path.join(run.data_folder, assets[0])
    check(os.listdir(folder) == ["index.html"], f"assets folder holds {os.listdir(folder)}")
    for path, wanted in ((os.path.join(run.home, ".local", "share", "Vantorel"), 0o700), (run.data_folder, 0o700),
                         (os.path.join(run.data_folder, "WebKitGTK"), 0o700), (folder, 0o700),
                         (os.path.join(folder, "index.html"), 0o600)):
        check(mode(path) == wanted, f"{path}: mode {oct(mode(path))}, expected {oct(wanted)}")
    # The page file may have been rebuilt since the program was linked; the program's own bytes
    # are what index.html must hold.
    with open(os.path.join(folder, "index.html"), "rb") as written, open(run.args.shipped, "rb") as program:
        page = written.read()
        check(len(page) > 0 and page in program.read(), "index.html is not the page held in the program")

    run.program.send_signal(signal.SIGTERM)
    check_cleaned_up(run, run.wait_exit())


def case_close_button_cleans_up(run):
    """Closing the window ends the program with 0, removes the assets folder, keeps the data."""
    run.start()
    run.wait_fixture_ready()
    check(len(run.assets_folders()) == 1, "no assets folder while running")
    run.close_window()
    check_cleaned_up(run, run.wait_exit())


def case_end_signals_clean_up(run):
    """SIGTERM, SIGINT and SIGHUP end the program as closing the window does."""
    for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        run.start()
        run.wait_fixture_ready()
        run.program.send_signal(sig)
        try:
            check_cleaned_up(run, run.wait_exit())
        except Failure as failure:
            raise Failure(f"{sig.name}: {failure}")


def case_saves_where_chooser_says(run):
    """Each export type reaches the chooser with its filter and lands where the chooser says."""
    # An existing file is replaced: the real dialog has asked before overwriting it.
    with open(os.path.join(run.out, "vq-retro-project.json"), "w") as f:
        f.write("stale")
    run.start(answer=os.path.join(run.out, "{name}"))
    run.wait_fixture_ready()
    rows = [
        ("wav", "vq-retro-coin-square-0a1b2c3d.wav", "WAV audio (*.wav)", "*.wav", "wav", check_wav),
        ("wav-upper", "LOUD.WAV", "WAV audio (*.wav)", "*.wav", "wav", check_wav),
        ("zip", "Vantorel_UI_SFX_Set.zip", "ZIP archive (*.zip)", "*.zip", "zip",
         lambda p: check(zipfile.ZipFile(p).namelist() == [], "zip")),
        ("json", "vq-retro-project.json", "Layer arrangement (*.json)", "*.json", "json",
         lambda p: check(json.load(open(p)) == {"app": "vq-plinkwell", "version": 1, "layers": []}, "json")),
    ]
    for button, name, label, pattern, default, read_back in rows:
        run.click(button)
        read_back(run.wait_file(name, replacing=b"stale"))
        expected = f"name={name} filter={label} pattern={pattern} default={default}"
        check(expected in run.lines("save-dialog: "), f"chooser was not asked for {expected}:\n{run.stderr()}")
    check(run.lines("message-box: ") == [], f"unexpected message box:\n{run.stderr()}")
    check(sorted(os.listdir(run.out)) == sorted(row[1] for row in rows), f"files: {os.listdir(run.out)}")
    check(not os.path.exists(os.path.join(run.home, "Downloads")), "something went to the Downloads folder")
    run.close_window()
    check_cleaned_up(run, run.wait_exit())


def case_cancelled_chooser_writes_nothing(run):
    """Cancelling Save As writes no file anywhere and shows no message."""
    run.start(answer=None)
    run.wait_fixture_ready()
    run.click("wav")
    wait_until(lambda: run.lines("save-dialog: "), 20, "the chooser")
    time.sleep(1.5)  # give a wrongly continued download the time to land somewhere
    run.click("json")
    wait_until(lambda: len(run.lines("save-dialog: ")) == 2, 20, "the second chooser")
    time.sleep(1.5)
    check(run.stray_files() == [], f"files written: {run.stray_files()}")
    check(run.lines("message-box: ") == [], f"unexpected message box:\n{run.stderr()}")
    run.close_window()
    check_cleaned_up(run, run.wait_exit())


def case_refuses_other_types(run):
    """Other types never reach the chooser: message 7 with the unsupported type, and no file."""
    run.start(answer=os.path.join(run.out, "{name}"))
    run.wait_fixture_ready()
    rows = [("txt", ".txt"), ("noext", ""), ("image", ".png")]
    for count, (button, extension) in enumerate(rows, start=1):
        run.click(button)
        boxes = wait_until(lambda: (lambda b: b if len(b) == count else None)(run.lines("message-box: ")), 20,
                           f"message 7 for {button}")
        check(boxes[-1] == f"owner=window {MESSAGE_7}\\n\\nunsupported export type: {extension}",
              f"message for {button}: {boxes[-1]}")
    # The refused downloads must not free the way for anything else; the next good one still works.
    run.click("wav")
    check_wav(run.wait_file("vq-retro-coin-square-0a1b2c3d.wav"))
    check(len(run.lines("save-dialog: ")) == 1, f"refused types reached the chooser:\n{run.stderr()}")
    check(run.stray_files() == [os.path.join(run.out, "vq-retro-coin-square-0a1b2c3d.wav")],
          f"files written: {run.stray_files()}")
    run.close_window()
    check_cleaned_up(run, run.wait_exit())


def case_unwritable_destination_is_reported(run):
    """A chosen file that cannot be written is reported with message 7, not passed off as saved."""
    run.start(answer=os.path.join(run.out, "missing", "{name}"))
    run.wait_fixture_ready()
    run.click("wav")
    boxes = wait_until(lambda: run.lines("message-box: "), 20, "message 7")
    wanted = f"owner=window {MESSAGE_7}\\n\\nWebKitGTK download failed: {run.out}/missing/"
    check(len(boxes) == 1 and boxes[0].startswith(wanted), f"messages: {boxes}")
    check(run.stray_files() == [], f"files written: {run.stray_files()}")
    run.close_window()
    check_cleaned_up(run, run.wait_exit())


def case_one_download_at_a_time(run):
    """Two downloads in quick succession: one is decided, the other is cancelled."""
    run.start(answer=os.path.join(run.out, "{name}"))
    run.wait_fixture_ready()
    run.click("two")
    wait_until(lambda: os.listdir(run.out), 20, "the first download")
    time.sleep(2)
    files = os.listdir(run.out)
    # The web view itself drops one of two downloads started in one turn; which one is its choice.
    check(len(files) == 1 and files[0] in ("first.wav", "second.wav"), f"files: {files}")
    check(len(run.lines("save-dialog: ")) == 1, f"chooser calls:\n{run.stderr()}")
    check(not os.path.exists(os.path.join(run.home, "Downloads")), "the cancelled one went to Downloads")
    run.click("wav")  # the next one is decided again
    check_wav(run.wait_file("vq-retro-coin-square-0a1b2c3d.wav"))
    run.close_window()
    check_cleaned_up(run, run.wait_exit())


def probe(run, timeout=40):
    before = len(run.lines("save-dialog: "))
    path = os.path.join(run.out, "probe.json")
    if os.path.exists(path):
        os.remove(path)
    run.click("probe")
    wait_until(lambda: len(run.lines("save-dialog: ")) > before, timeout, "the probe's download")
    with open(run.wait_file("probe.json")) as f:
        return json.load(f)


def case_stays_on_origin(run):
    """Links, redirects and new windows go nowhere; permissions are denied; frames still load."""
    run.start(answer=os.path.join(run.out, "{name}"))
    run.wait_fixture_ready()
    run.click("navigate")
    time.sleep(2)
    visible = (run.xdotool("search", "--onlyvisible", "--name", "Vantorel") or "").split()
    check(visible == [run.window], f"windows after navigating: {visible}")
    report = probe(run)
    expected = {
        "href": "app://plinkwell.invalid/index.html",
        "origin": "app://plinkwell.invalid",
        "secure": True,
        "openedWindow": "null",
        "notification": {"ok": True, "value": "denied"},
        "geolocation": {"ok": False, "value": "code1"},
        "clipboard": {"ok": False, "value": "NotAllowedError"},
        "frame": {"ok": True, "value": "inner text"},
    }
    for key, value in expected.items():
        check(report.get(key) == value, f"{key}: {report.get(key)!r}, expected {value!r}")
    check(report["otherPath"]["ok"] is False, f"another path was served: {report['otherPath']}")
    check(report["microphone"]["ok"] is False, f"the microphone was granted: {report['microphone']}")
    run.close_window()
    check_cleaned_up(run, run.wait_exit())


def case_page_is_never_replaced(run):
    """The page itself never leaves the start address: not for about:blank, and not for a download
    whose name the web view cannot save (it then loads the file in the page's place)."""
    run.start(answer=os.path.join(run.out, "{name}"))
    run.wait_fixture_ready()
    for button in ("top-blank", "linefeed"):
        run.click(button)
        time.sleep(1.5)
        report = probe(run)  # the fixture's own script still answers
        check(report["href"] == "app://plinkwell.invalid/index.html", f"after {button}: {report['href']}")
    check(sorted(os.listdir(run.out)) == ["probe.json"], f"files: {os.listdir(run.out)}")
    # Nor is a frame's document replaced by a file the web view would show instead of saving.
    run.click("frame-linefeed")
    wait_until(lambda: top_bar(run) in (b"\x00\x00\xff", b"\xff\x00\x00"), 20, "the frame's report", interval=0.25)
    check(top_bar(run) == b"\x00\x00\xff", "the frame's document was replaced")
    check(sorted(os.listdir(run.out)) == ["probe.json"], f"files: {os.listdir(run.out)}")
    # An empty document in the page's place cannot be stopped in time; the application comes back.
    run.click("top-srcdoc")
    time.sleep(1.5)
    report = probe(run)
    check(report["href"] == "app://plinkwell.invalid/index.html", f"after top-srcdoc: {report['href']}")
    run.close_window()
    check_cleaned_up(run, run.wait_exit())


def case_stale_assets_are_removed(run):
    """A killed program leaves its assets folder; the next start removes it, but never the folder
    of a program that still runs (it holds a lock on its index.html)."""
    run.start()
    run.wait_fixture_ready()
    killed = run.assets_folders()
    run.program.kill()
    run.wait_exit()
    check(run.assets_folders() == killed and len(killed) == 1, f"after the kill: {run.assets_folders()}")
    running = os.path.join(run.data_folder, "assets-running")
    os.makedirs(running)
    with open(os.path.join(running, "index.html"), "w") as held:
        fcntl.flock(held, fcntl.LOCK_EX | fcntl.LOCK_NB)
        run.start()
        run.wait_fixture_ready()
        now = run.assets_folders()
        check(killed[0] not in now, f"the killed run's folder is still there: {now}")
        check("assets-running" in now and len(now) == 2, f"assets folders: {now}")
        run.close_window()
        check(run.wait_exit() == 0, "exit code")
    check(run.assets_folders() == ["assets-running"], f"assets folders: {run.assets_folders()}")


def case_save_as_opens_where_last_saved(run):
    """Save As first opens in the user's download folder, then in the folder last saved to, also
    after a restart."""
    fetched = os.path.join(run.home, "Fetched")
    os.makedirs(fetched)
    os.makedirs(os.path.join(run.home, ".config"))
    with open(os.path.join(run.home, ".config", "user-dirs.dirs"), "w") as f:
        f.write('XDG_DOWNLOAD_DIR="$HOME/Fetched"\n')
    for folders in ([fetched, run.out], [run.out]):
        run.start(answer=os.path.join(run.out, "{name}"))
        run.wait_fixture_ready()
        for count in range(1, len(folders) + 1):
            run.click("wav")
            wait_until(lambda: len(run.lines("save-folder: ")) == count, 20, "the chooser")
        check(run.lines("save-folder: ") == folders, f"folders {run.lines('save-folder: ')}, expected {folders}")
        run.close_window()
        check_cleaned_up(run, run.wait_exit())
    check(mode(os.path.join(run.data_folder, "last-save-folder")) == 0o600, "the kept folder is not owner-only")


def case_storage_survives_restart(run):
    """What the page stores is there after a restart, even when the window closes right away."""
    for expected_runs in (0, 1):
        run.start(answer=os.path.join(run.out, "{name}"))
        run.wait_fixture_ready()
        report = probe(run)
        check(report["previousRuns"] == expected_runs, f"previousRuns {report['previousRuns']}, expected {expected_runs}")
        run.close_window()
        check_cleaned_up(run, run.wait_exit())
        # The web view makes its folders with the default permissions; the program makes them
        # owner-only like the rest of the data folder.
        for base, folders, _ in os.walk(run.data_folder):
            for name in folders:
                path = os.path.join(base, name)
                check(mode(path) == 0o700, f"{path}: mode {oct(mode(path))}, expected 0o700")


def case_system_language_reaches_page(run):
    """The system's language reaches the page before its scripts run, under its own policy."""
    rows = [({"LANG": "ja_JP.UTF-8"}, "ja"), ({"LANGUAGE": "en_US", "LANG": "ja_JP.UTF-8"}, "en"),
            ({"LC_MESSAGES": "ja_JP.UTF-8"}, "ja"), ({"LANG": "C.UTF-8"}, "en")]
    for env, expected in rows:
        run.start(answer=os.path.join(run.out, "{name}"), **env)
        run.wait_fixture_ready()
        report = probe(run)
        check(report["systemEdition"] == expected, f"{env}: edition {report['systemEdition']}, expected {expected}")
        run.close_window()
        check_cleaned_up(run, run.wait_exit())


RECORD_KEY = "vq-plinkwell-recovery-v1:/index.html"


def stored_record(run):
    """The recovery record as the web view left it on disk, or None."""
    path = os.path.join(run.data_folder, "WebKitGTK", "localstorage", "app_plinkwell.invalid_0.localstorage")
    if not os.path.exists(path):
        return None
    connection = sqlite3.connect(path)
    try:
        row = connection.execute("SELECT value FROM ItemTable WHERE key = ?", (RECORD_KEY,)).fetchone()
    finally:
        connection.close()
    if row is None:
        return None
    value = row[0]
    return json.loads(value.decode("utf-16-le") if isinstance(value, bytes) else value)


def host_record(data_folder):
    """The program's own copy of the record, or None."""
    path = os.path.join(data_folder, "recovery-record.json")
    if not os.path.exists(path):
        return None
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def newest_record(run, data_folder=None):
    """The newer of the web view's stored record and the program's own file, as a start takes it."""
    found = [r for r in (stored_record(run), host_record(data_folder or run.data_folder)) if r is not None]
    return max(found, key=lambda r: r["at"]) if found else None


def processes_of(run):
    """Every process started for this run's HOME: the program and the web view's helpers."""
    marker = f"HOME={run.home}".encode() + b"\0"
    found = []
    for name in os.listdir("/proc"):
        if not name.isdigit():
            continue
        try:
            with open(f"/proc/{name}/environ", "rb") as f:
                if marker in f.read():
                    found.append(int(name))
        except OSError:
            pass
    return found


def wait_report(run, event):
    with open(run.wait_file(f"report-{event}.json", timeout=30)) as f:
        return json.load(f)


def shown_counters(run):
    """The fixture studio's two counters on screen: (due, shown), see fixture-page.mjs."""
    g = run.geometry()
    shot = run.screenshot()

    def read(row):
        value = 0
        for bit in range(20):
            at = ((g["Y"] + row * 10 + 5) * SCREEN_WIDTH + g["X"] + bit * 10 + 5) * 3
            if shot[at] > 128:
                value |= 1 << bit
        return value
    return read(0), read(1)


def case_survives_kill(run):
    """Killed at random moments during work, every start offers the record and restoring gives
    the work of the last autosave that reached the disk. PLINKWELL_KILL_RUNS sets the number of
    kills (3 by default); each kill's lag between the last autosave and the kill is printed."""
    check(run.args.page_index, "--page-index is needed")
    page = os.path.join(run.root, "reliability.html")
    # PLINKWELL_KILL_STUDIO=1 drives the real studio instead of the fixture studio.
    real = os.environ.get("PLINKWELL_KILL_STUDIO") == "1"
    subprocess.run([run.args.node, run.args.fixture_page, run.args.page_index, page, "--drive" if real else "--work"],
                   check=True)
    # The work a start shows and the work a record holds, as numbers that only grow: the set
    # number shown ("#07") or the fixture's counter.
    done = (lambda report: int(report["set"].lstrip("#"))) if real else (lambda report: report["counter"])
    saved = (lambda record: record["backup"]["state"]["visibleSetNo"]) if real else \
        (lambda record: record["backup"]["state"]["counter"])
    kills = int(os.environ.get("PLINKWELL_KILL_RUNS", "3"))
    previous = None
    lags = []
    # Per kill, the edits shown but not in the record; and the kills whose record misses an edit
    # that the screen showed as past the autosave's wait.
    unsaved = []
    late = []
    for number in range(kills):
        for name in os.listdir(run.out):
            os.remove(os.path.join(run.out, name))
        run.start(answer=os.path.join(run.out, "{name}"), PLINKWELL_TEST_PAGE=page)
        if previous is None:
            wait_report(run, "fresh")
        else:
            wait_report(run, "offered")
            restored = wait_report(run, "restored")
            check(done(restored) == previous, f"kill {number}: restored {done(restored)}, last saved {previous}")
        time.sleep(random.uniform(1.0, 3.0))
        helpers = processes_of(run)
        if run.window is None:
            run.wait_window()
        shown = None if real else shown_counters(run)
        killed_at = time.time()
        run.program.send_signal(signal.SIGKILL)
        run.program.wait()
        run.program = None
        run.stderr_file.close()
        wait_until(lambda: not any(os.path.exists(f"/proc/{pid}") and pid in processes_of(run) for pid in helpers),
                   20, "the web view's processes to end")
        record = newest_record(run)
        check(record is not None, f"kill {number}: no record on disk")
        counter = saved(record)
        check(previous is None or counter >= previous, f"kill {number}: the record went back from {previous} to {counter}")
        lags.append(killed_at - record["at"] / 1000)
        if shown is not None:
            due, on_screen = shown
            # A misread strip would pass for no loss: the screen cannot be behind the last start.
            check(due <= on_screen and (previous is None or due >= previous),
                  f"kill {number}: the screen read as due {due}, shown {on_screen}")
            unsaved.append(on_screen - counter)
            if counter < due:
                late.append(f"kill {number}: saved {counter}, shown {on_screen}, due {due}")
        previous = counter
    lags.sort()
    print(f"kills: {kills}; time from the last autosave on disk to the kill: "
          f"median {lags[len(lags) // 2]:.2f} s, max {lags[-1]:.2f} s")
    if not real:
        print(f"edits shown but not saved at the kill: {sorted(unsaved)}; "
              f"kills losing an edit older than the wait: {len(late)}")
        check(not late, "work older than the autosave's wait was lost:\n" + "\n".join(late))


def reliability_page(run):
    """The built host page with the fixture studio doing scripted work (see fixture-page.mjs)."""
    check(run.args.page_index, "--page-index is needed")
    page = os.path.join(run.root, "reliability.html")
    subprocess.run([run.args.node, run.args.fixture_page, run.args.page_index, page, "--work"], check=True)
    return page


def visible_windows(run):
    return (run.xdotool("search", "--onlyvisible", "--name", "^Vantorel Plinkwell") or "").split()


def case_one_window_per_data_folder(run):
    """A second start on the same data folder brings the running window back and ends with 0,
    so only one program ever writes the record; after the first program is killed, its lock
    keeps no one out, and the record holds the work done in the window throughout."""
    page = reliability_page(run)
    run.start(answer=os.path.join(run.out, "{name}"), PLINKWELL_TEST_PAGE=page)
    wait_report(run, "fresh")
    first = run.wait_window()
    run.xdotool("windowunmap", first)
    wait_until(lambda: first not in visible_windows(run), 10, "the window to be hidden")
    with open(os.path.join(run.root, "second-stderr.txt"), "w") as second_err:
        second = subprocess.Popen([run.args.shipped], env=run.environment(), stdout=subprocess.DEVNULL,
                                  stderr=second_err, cwd=run.root)
        try:
            code = second.wait(30)
        except subprocess.TimeoutExpired:
            second.kill()
            raise Failure("the second start kept running")
    check(code == 0, f"the second start ended with {code}")
    wait_until(lambda: visible_windows(run) == [first], 10, "the first window to be shown again")
    check(len(run.assets_folders()) == 1, f"assets folders: {run.assets_folders()}")
    # The work goes on in the one window; a kill leaves the lock file, which must not count.
    before = stored_record(run)
    wait_until(lambda: (lambda r: r and (before is None or r["at"] > before["at"]))(stored_record(run)), 20,
               "an autosave after the hand-over")
    helpers = processes_of(run)
    run.program.kill()
    run.wait_exit()
    # The web view's own processes outlive the program for a moment and may still store the
    # record: what is on disk is known once they are gone.
    wait_until(lambda: not any(os.path.exists(f"/proc/{pid}") and pid in processes_of(run) for pid in helpers),
               20, "the web view's processes to end")
    on_disk = newest_record(run)["backup"]["state"]["counter"]
    run.start(answer=os.path.join(run.out, "{name}"), PLINKWELL_TEST_PAGE=page)
    wait_report(run, "offered")
    restored = wait_report(run, "restored")
    check(restored["counter"] == on_disk, f"restored {restored['counter']}, the record holds {on_disk}")
    run.close_window()
    check_cleaned_up(run, run.wait_exit())


def case_full_disk_is_reported(run):
    """With the data folder's disk full, the page shows the storage warning; once there is room
    again the next change is saved, and a start offers the newest record."""
    disk = os.path.join(run.root, "disk")
    os.makedirs(disk)
    # Mounting needs root: an ordinary developer's run asks sudo, without a prompt, and the
    # small disk is theirs.
    privileged = [] if os.geteuid() == 0 else ["sudo", "-n"]
    subprocess.run([*privileged, "mount", "-t", "tmpfs", "-o", f"size=12m,mode=0700,uid={os.getuid()},gid={os.getgid()}",
                    "tmpfs", disk], check=True)
    try:
        page = reliability_page(run)
        data_folder = os.path.join(disk, *DATA_PARTS)
        run.start(answer=os.path.join(run.out, "{name}"), PLINKWELL_TEST_PAGE=page, XDG_DATA_HOME=disk)
        wait_report(run, "fresh")
        wait_until(lambda: host_record(data_folder), 20, "the first record in the program's file")
        filler = os.path.join(disk, "filler")
        # Unbuffered, so that closing the file has nothing left to write to the full disk.
        with open(filler, "wb", buffering=0) as f:
            try:
                while True:
                    f.write(b"\0" * 65536)
            except OSError:
                pass
        held = host_record(data_folder)["backup"]["state"]["counter"]
        wait_report(run, "warning-unavailable")
        check(host_record(data_folder)["backup"]["state"]["counter"] >= held, "the record went back")
        check(not os.path.exists(os.path.join(data_folder, "recovery-record.json.partial")),
              "a failed write left its temporary file")
        os.remove(filler)
        failed_at = host_record(data_folder)["backup"]["state"]["counter"]
        wait_until(lambda: host_record(data_folder)["backup"]["state"]["counter"] > failed_at, 20,
                   "a save after space was freed")
        run.program.kill()
        run.wait_exit()
        on_disk = host_record(data_folder)["backup"]["state"]["counter"]
        run.start(answer=os.path.join(run.out, "{name}"), PLINKWELL_TEST_PAGE=page, XDG_DATA_HOME=disk)
        wait_report(run, "offered")
        restored = wait_report(run, "restored")
        check(restored["counter"] >= on_disk, f"restored {restored['counter']}, the program's file holds {on_disk}")
        run.wait_window()
        run.close_window()
        check(run.wait_exit() == 0, "exit code")
    finally:
        run.stop()
        subprocess.run([*privileged, "umount", "-l", disk])


def case_studio_menu_headings_read_as_written(run):
    """The real studio's purpose menu in the window: every heading ("UI & Alerts", "Pickups &
    Wins", ...) and row reads as the page holds it."""
    check(run.args.page_index, "--page-index is needed")
    page = os.path.join(run.root, "menu.html")
    subprocess.run([run.args.node, run.args.fixture_page, run.args.page_index, page, "--menu"], check=True)
    run.start(answer=os.path.join(run.out, "{name}"), PLINKWELL_TEST_PAGE=page)
    run.wait_window()
    report = wait_report(run, "menu")
    check(any("&" in row for row in report["rows"]), f"no heading with '&' to read: {report['rows']}")
    run.xdotool("mousemove", "--window", run.window, str(round(report["x"])), str(round(report["y"])), "click", "1")
    menus = wait_until(lambda: run.lines("option-menu: "), 20, "the purpose menu")
    check(menus == [" | ".join(report["rows"])], f"menu rows {menus}, the page holds {report['rows']}")
    check("markup" not in run.stderr(), f"GTK parsed a label as markup:\n{run.stderr()}")
    run.xdotool("key", "Escape")
    run.close_window()
    check_cleaned_up(run, run.wait_exit())


def case_kept_sounds_zip_is_one_save_as(run):
    """The real studio in the window: "Download kept sounds (ZIP)" with three kept sounds asks
    Save As once, for the ZIP, and the file holds the three WAVs."""
    check(run.args.page_index, "--page-index is needed")
    page = os.path.join(run.root, "kept-zip.html")
    subprocess.run([run.args.node, run.args.fixture_page, run.args.page_index, page, "--kept-zip"], check=True)
    run.start(answer=os.path.join(run.out, "{name}"), PLINKWELL_TEST_PAGE=page)
    run.wait_window()
    path = run.wait_file("vq-retro-kept-sounds.zip", timeout=60)
    dialogs = run.lines("save-dialog: ")
    check(len(dialogs) == 1 and dialogs[0].startswith("name=vq-retro-kept-sounds.zip filter=ZIP archive (*.zip)"),
          f"Save As calls: {dialogs}")
    with zipfile.ZipFile(path) as archive:
        check(archive.testzip() is None, "the archive's checksums")
        names = archive.namelist()
        check(len(names) == 3 and all(n.startswith("vq-retro-") and n.endswith(".wav") for n in names), f"members {names}")
        for name in names:
            with archive.open(name) as member, wave.open(member, "rb") as w:
                check((w.getnchannels(), w.getsampwidth(), w.getframerate()) == (1, 3, 48000) and w.getnframes() > 0,
                      f"{name}: not a 48 kHz 24-bit mono WAV")
    check(os.listdir(run.out) == ["vq-retro-kept-sounds.zip"], f"files: {os.listdir(run.out)}")
    run.close_window()
    check_cleaned_up(run, run.wait_exit())


LAYER_SWATCHES = ("c6f281", "72d9b8", "a3c1ff", "efcc86", "cfadff", "ff8c91", "62d7f4", "f68dc7", "f9ee70", "76ae6f",
                  "f39c63", "e2e7ef")


def case_layer_lanes_fit_window(run):
    """In the real window the Layer workspace shows twelve layers at once: every lane, the time
    ruler and the mix controls inside the view, the ruler over the lanes' time column, a lane's
    switch keeping the focus, Play drawn on top with the page scrolled to its end, and every
    lane's colour on the screen."""
    check(run.args.page_index, "--page-index is needed")
    page = os.path.join(run.root, "layers.html")
    subprocess.run([run.args.node, run.args.fixture_page, run.args.page_index, page, "--layers"], check=True)
    run.start(answer=os.path.join(run.out, "{name}"), PLINKWELL_TEST_PAGE=page)
    run.wait_window()
    report = wait_report(run, "layers")
    check(report["lanes"] == 12, f"lanes: {report}")
    check(report["outside"] == [], f"outside the {report['viewport']} view: {report['outside']}")
    check(report["misaligned"] == 0, f"{report['misaligned']} time-line strips beside the ruler")
    check(report["focus"] == {"layer": True, "control": "lock"}, f"focus after Lock: {report['focus']}")
    check(report["playOnTop"] is True, f"Play is not drawn on top with the page scrolled to its end: {report['playOnTop']}")

    def every_swatch():
        g = run.geometry()
        shot = run.screenshot()
        seen = set()
        for y in range(g["Y"], g["Y"] + g["HEIGHT"]):
            row = shot[(y * SCREEN_WIDTH + g["X"]) * 3:(y * SCREEN_WIDTH + g["X"] + g["WIDTH"]) * 3]
            seen.update(row[i:i + 3].hex() for i in range(0, len(row), 3))
        missing = [colour for colour in LAYER_SWATCHES if colour not in seen]
        return None if missing else True
    wait_until(every_swatch, 20, "every lane's colour on the screen", interval=0.5)


def case_bad_data_root(run):
    """A missing or relative data root: message 2, exit 1, nothing created, no window."""
    rows = [
        {"XDG_DATA_HOME": "relative/data"},
        {"XDG_DATA_HOME": None, "HOME": None},
        {"XDG_DATA_HOME": "", "HOME": "home"},
    ]
    workdir = os.path.join(run.root, "cwd")
    os.makedirs(workdir)
    for row in rows:
        run.start(cwd=workdir, **row)
        code = run.wait_exit()
        check(code == 1, f"{row}: exit code {code}")
        boxes = run.lines("message-box: ")
        check(boxes == [f"owner=none {MESSAGE_2}"], f"{row}: messages {boxes}")
        check(os.listdir(workdir) == [] and os.listdir(run.home) == [], f"{row}: something was created")


class Dialogs:
    """The real program's dialogs. Without a window manager focus stays on the main window and GTK
    hands the keys to the modal dialog; dialogs are told apart by the top-level windows they map."""

    def __init__(self, run):
        self.run = run
        self.baseline = self.toplevels()

    def toplevels(self):
        return set((self.run.xdotool("search", "--onlyvisible", "--maxdepth", "1", "--name", "") or "").split())

    def shown(self):
        return self.toplevels() - self.baseline

    def wait(self, count, what):
        wait_until(lambda: len(self.shown()) == count, 20, what)
        time.sleep(0.3)  # mapped is not yet drawn and listening

    def open_with(self, button):
        self.run.click(button)
        self.run.xdotool("mousemove", "0", "0")  # no tooltip from under the pointer
        self.wait(1, f"the dialog after {button}")


def case_real_dialogs(run):
    """The shipped dialogs, driven by the keyboard: Save As with the default extension and the
    overwrite question, Escape cancels, and message 7 is a modal box that OK closes."""
    run.start(run.args.real_dialogs, GSETTINGS_BACKEND="memory")
    run.wait_fixture_ready()
    dialogs = Dialogs(run)
    wait_dialogs, open_with = dialogs.wait, dialogs.open_with

    def answer(text):
        run.xdotool("key", "ctrl+a")
        run.xdotool("type", "--delay", "2", text)
        run.xdotool("key", "Return")

    boom = os.path.join(run.out, "boom")
    open_with("wav")
    answer(boom)  # typed without an extension: the filter's extension is added
    check_wav(run.wait_file("boom.wav"))
    wait_dialogs(0, "the Save As dialog to close")

    with open(boom + ".wav", "wb") as f:
        f.write(b"older")
    open_with("wav")
    answer(boom + ".wav")
    wait_dialogs(2, "the question before replacing")
    run.xdotool("key", "Return")  # Replace is the default answer
    check_wav(run.wait_file("boom.wav", replacing=b"older"))
    wait_dialogs(0, "the Save As dialog to close")

    open_with("json")
    run.xdotool("key", "Escape")
    wait_dialogs(0, "the cancelled dialog to close")
    time.sleep(1)
    check(sorted(os.listdir(run.out)) == ["boom.wav"], f"files: {os.listdir(run.out)}")

    open_with("txt")  # message 7
    run.xdotool("key", "Return")
    wait_dialogs(0, "the message box to close")
    open_with("zip")  # the program carries on after message 7
    answer(os.path.join(run.out, "set.zip"))
    run.wait_file("set.zip")
    wait_dialogs(0, "the Save As dialog to close")
    run.close_window()
    check_cleaned_up(run, run.wait_exit())
    recent = os.path.join(run.home, ".local", "share", "recently-used.xbel")
    if os.path.exists(recent):
        with open(recent, encoding="utf-8") as f:
            listed = f.read()
        check("boom.wav" not in listed and "set.zip" not in listed, "saved files went to the recently-used list")


def top_bar(run):
    g = run.geometry()
    shot = run.screenshot()
    at = ((g["Y"] + 20) * run.x.width + g["X"] + 20) * 3
    return shot[at:at + 3]


def case_confirm_is_the_programs_own_box(run):
    """The page's confirm() shows the program's own box with its caption and the page's text;
    Return answers OK, Escape answers Cancel, and an end signal while it is open ends cleanly."""
    run.start(run.args.real_dialogs, GSETTINGS_BACKEND="memory")
    run.wait_fixture_ready()
    dialogs = Dialogs(run)
    for key, colour in (("Return", b"\x00\xff\x00"), ("Escape", b"\xff\xff\x00")):
        dialogs.open_with("confirm")
        (box,) = dialogs.shown()
        check(run.xdotool("getwindowname", box) == "Vantorel Plinkwell", f"caption {run.xdotool('getwindowname', box)!r}")
        run.xdotool("key", key)
        dialogs.wait(0, "the box to close")
        wait_until(lambda: top_bar(run) == colour, 10, f"the page's answer after {key}", interval=0.25)
    dialogs.open_with("confirm")
    run.program.send_signal(signal.SIGTERM)
    check_cleaned_up(run, run.wait_exit(15))


def case_second_download_is_cancelled(run):
    """A download that starts while Save As is open for another is cancelled; the first one is
    saved where the user says."""
    run.start(run.args.real_dialogs, GSETTINGS_BACKEND="memory")
    run.wait_fixture_ready()
    dialogs = Dialogs(run)
    dialogs.open_with("two-apart")
    time.sleep(1.5)  # the second starts 0.4 s after the first
    check(len(dialogs.shown()) == 1, f"dialogs: {dialogs.shown()}")
    run.xdotool("key", "ctrl+a")
    run.xdotool("type", "--delay", "2", os.path.join(run.out, "first.wav"))
    run.xdotool("key", "Return")
    check_wav(run.wait_file("first.wav"))
    dialogs.wait(0, "the Save As dialog to close")
    time.sleep(1)
    check(len(dialogs.shown()) == 0, "a second Save As opened")
    check(os.listdir(run.out) == ["first.wav"], f"files: {os.listdir(run.out)}")
    check(not os.path.exists(os.path.join(run.home, "Downloads")), "the cancelled one went to Downloads")
    run.close_window()
    check_cleaned_up(run, run.wait_exit())


def case_file_chooser_hands_over_the_file(run):
    """The page's file field opens the program's own chooser: a chosen file reaches the page,
    and a cancelled chooser leaves it as it was."""
    chosen = os.path.join(run.out, "chosen.wav")
    with open(chosen, "wb") as f:
        f.write(b"RIFF" + bytes(1000))
    run.start(run.args.real_dialogs, GSETTINGS_BACKEND="memory")
    run.wait_fixture_ready()
    dialogs = Dialogs(run)
    dialogs.open_with("choose-audio")
    run.xdotool("key", "ctrl+l")
    run.xdotool("type", "--delay", "2", chosen)
    # The first Return may only take the typed path into the chooser's list; the next opens it.
    wait_until(lambda: not dialogs.shown() or run.xdotool("key", "Return") == "-", 20, "the chooser to close",
               interval=0.5)
    wait_until(lambda: top_bar(run) in (b"\x00\xff\xff", b"\xff\x00\x00"), 10, "the page's file", interval=0.25)
    check(top_bar(run) == b"\x00\xff\xff", "the page did not get the chosen file whole")
    dialogs.open_with("choose-audio")
    run.xdotool("key", "Escape")
    dialogs.wait(0, "the cancelled chooser to close")
    dialogs.open_with("open-arrangement")  # the page takes a chooser again after a cancel
    run.xdotool("key", "Escape")
    dialogs.wait(0, "the second cancelled chooser to close")
    check(top_bar(run) == b"\x00\xff\xff", "a cancelled chooser changed the page's file")
    run.close_window()
    check_cleaned_up(run, run.wait_exit())


def case_end_signals_close_dialogs(run):
    """An end signal while Save As, a message box or the page's own file chooser is open closes
    it as cancelled and ends the program cleanly."""
    rows = [("wav", signal.SIGTERM), ("txt", signal.SIGINT), ("json", signal.SIGHUP)]
    rows += [(button, sig) for button in ("choose-audio", "open-arrangement")
             for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP)]
    for button, sig in rows:
        run.start(run.args.real_dialogs, GSETTINGS_BACKEND="memory")
        run.wait_fixture_ready()
        Dialogs(run).open_with(button)
        run.program.send_signal(sig)
        try:
            check_cleaned_up(run, run.wait_exit(15))
        except Failure as failure:
            raise Failure(f"{sig.name} with the dialog of {button} open: {failure}")
        check(os.listdir(run.out) == [], f"files: {os.listdir(run.out)}")


def case_menu_headings_read_as_written(run):
    """A drop-down's group headings and rows read as the page wrote them, "&" and "<b>" included
    (the web view's own menu takes them for markup); a row chosen with the keyboard, or found by
    typing, reaches the page."""
    run.start()
    run.wait_fixture_ready()
    run.click("menu")
    menus = wait_until(lambda: run.lines("option-menu: "), 20, "the drop-down menu")
    check(menus == ["Tone & Sweep | Auto | Beep & Boop | UI & Alerts | Confirm <b> | Off"], f"menu rows: {menus}")
    check("markup" not in run.stderr(), f"GTK still parsed a label as markup:\n{run.stderr()}")
    run.xdotool("key", "Down")
    run.xdotool("key", "Return")
    wait_until(lambda: top_bar(run) == b"\x00\xff\xff", 10, "the page to hear the chosen row", interval=0.25)
    # Typing a row's first letters finds it; Return takes it.
    run.click("menu")
    wait_until(lambda: len(run.lines("option-menu: ")) == 2, 20, "the menu again")
    run.xdotool("type", "--delay", "50", "co")
    run.xdotool("key", "Return")
    wait_until(lambda: top_bar(run) == b"\x00\x80\xff", 10, "the row found by typing", interval=0.25)
    run.close_window()
    check_cleaned_up(run, run.wait_exit())


def case_fits_small_screen(run):
    """On a screen smaller than the window's usual size the window opens inside the screen, and
    the user still cannot shrink it below the size the page is laid out for."""
    run.start()
    run.wait_fixture_ready()
    g = run.geometry()
    check(0 <= g["X"] and 0 <= g["Y"] and g["X"] + g["WIDTH"] <= 800 and g["Y"] + g["HEIGHT"] <= 600,
          f"the window runs past an 800 x 600 screen: {g}")
    check((g["WIDTH"], g["HEIGHT"]) == (800, 600), f"the window does not take the screen it has: {g}")
    hints = subprocess.run(["xprop", "-id", run.window, "WM_NORMAL_HINTS"], env=run.environment(),
                           capture_output=True, text=True).stdout
    check(f"minimum size: {WINDOW_MIN_WIDTH} by {WINDOW_MIN_HEIGHT}" in hints, f"no minimum window size: {hints!r}")
    run.close_window()
    check_cleaned_up(run, run.wait_exit())


case_fits_small_screen.screen = (800, 600)


CASES = {name[len("case_"):]: function for name, function in globals().items() if name.startswith("case_")}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("case", choices=sorted(CASES))
    parser.add_argument("--host", required=True)
    parser.add_argument("--shipped", required=True)
    parser.add_argument("--real-dialogs", required=True, help="the shipped entry point over the fixture page")
    parser.add_argument("--close-window", required=True)
    parser.add_argument("--page-index", help="the built host page, for the reliability run")
    parser.add_argument("--fixture-page", help="tests/page/fixture-page.mjs, which puts the fixture studio in it")
    parser.add_argument("--node", default="node")
    parser.add_argument("--keep", action="store_true", help="keep the scratch folder")
    args = parser.parse_args()
    for name in ("host", "shipped", "real_dialogs", "close_window", "page_index", "fixture_page"):
        if getattr(args, name):
            setattr(args, name, os.path.abspath(getattr(args, name)))
    run = Run(args, getattr(CASES[args.case], "screen", (SCREEN_WIDTH, SCREEN_HEIGHT)))
    failed = True
    try:
        CASES[args.case](run)
        failed = False
        print(f"{args.case}: passed")
    except Exception as failure:  # a stray exception is a failure too, and wants the same clues
        print(f"{args.case}: FAILED: {type(failure).__name__}: {failure}")
        try:
            print("screenshot:", run.save_screenshot(f"host_window.{args.case}.png"))
        except Exception:  # the screenshot only helps; never hide the failure behind it
            pass
        print("program stderr:\n" + run.stderr() if os.path.exists(run.stderr_path) else "")
    finally:
        run.cleanup(keep=args.keep)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
