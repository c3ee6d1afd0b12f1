#!/usr/bin/env python3
"""Measures whole programs as a user runs them: in a window on a virtual display (Xvfb), release build,
the process from exec. Side by side in one run, interleaved (every program once per round, RUNS rounds):
the floor of this machine (bench/first_pixels_floor.cpp: SDL's software renderer opens a window
of the app's size, clears and presents once), the app, and the peers a parent could install instead
(measured when installed, skipped with a note when not). Every program is timed the same way, by
watching the screen: Xvfb keeps its screen in a memory-mapped file, polled every millisecond.

For each program the medians of:
- first pixels: from exec to the first pixel of the program on the screen (any pixel that is no longer
  the black of the empty screen; the pointer's square is left out);
- screen complete: from exec to the last change of the screen within SETTLE seconds (the app's banner
  comes from the advert stand-in after its delay, 300 ms by default: the row with the delay at 0
  compares with programs that have no such wait);
- peak resident size (VmHWM), CPU share of one core at rest (the process's CPU time over IDLE seconds
  after SETTLE) and threads at rest;
- for the app, the figure of its log line "First frame shown N ms after the start".
Each program is started once unmeasured first: what it keeps in the user's cache folder (the app: its
font answers) is then there, as on a second start; the data directory is fresh on every start.
Figures are also given as a ratio against the floor of the same run.

usage: bench/measure_app.py [BUILD_DIR] [--runs N] [--idle S] [--settle S] [--no-write]
                            [--compare LABEL=PROGRAM]...
--compare adds another build of the app (its main menu, banner delay 0) to the rounds, to measure a
change against the build before it in the same run; such a run only prints its table.

The table goes into README.md between "<!-- bench:app -->" and "<!-- /bench:app -->".
"""
import json
import mmap
import os
import re
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCREEN = (1280, 1024)
# The pointer rests at the screen's centre; its square is not the program's pixels.
POINTER_BOX = 40


def app_window_size(width, height):
    """The app's first window on an empty screen (engine::InitialWindowSize with a 960-pixel preference
    and the 1080 x 1920 reference canvas; without a window manager the usable area is the screen)."""
    h = min(960, height * 9 // 10, (width * 9 // 10) * 1920 // 1080)
    return max(1, h * 1080 // 1920), h


def start_display(fbdir):
    for number in range(140, 200):
        if not os.path.exists(f"/tmp/.X11-unix/X{number}"):
            break
    xvfb = subprocess.Popen(["Xvfb", f":{number}", "-noreset", "-br", "-fbdir", fbdir, "-screen", "0",
                             f"{SCREEN[0]}x{SCREEN[1]}x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(100):
        if os.path.exists(f"/tmp/.X11-unix/X{number}") and os.path.exists(os.path.join(fbdir, "Xvfb_screen0")):
            return xvfb, f":{number}"
        time.sleep(0.05)
    xvfb.kill()
    sys.exit("measure_app: Xvfb did not start")


class Screen:
    """The virtual display's framebuffer (an XWD file that Xvfb keeps mapped and draws into)."""

    def __init__(self, path):
        self.file = open(path, "rb")
        self.map = mmap.mmap(self.file.fileno(), 0, access=mmap.ACCESS_READ)
        head = struct.unpack(">25I", self.map[:100])
        header_size, width, height, bytes_per_line, ncolors = head[0], head[4], head[5], head[12], head[19]
        self.offset = header_size + 12 * ncolors
        self.width, self.height, self.stride = width, height, bytes_per_line
        self.bpp = bytes_per_line // width
        self.end = self.offset + bytes_per_line * height
        cx, cy = width // 2, height // 2
        self.box = (cx - POINTER_BOX, cy - POINTER_BOX, cx + POINTER_BOX, cy + POINTER_BOX)

    def snapshot(self):
        return self.map[self.offset:self.end]

    def differs(self, a, b):
        """Whether two snapshots differ outside the pointer's square."""
        if a == b:
            return False
        x0, y0, x1, y1 = self.box
        s, p = self.stride, self.bpp
        for y in range(self.height):
            ra, rb = a[y * s:(y + 1) * s], b[y * s:(y + 1) * s]
            if ra == rb:
                continue
            if not (y0 <= y < y1):
                return True
            if ra[:x0 * p] != rb[:x0 * p] or ra[x1 * p:] != rb[x1 * p:]:
                return True
        return False


def proc_status(pid, key):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith(key + ":"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def one_run(screen, display, program, settle, idle):
    """Starts the program and watches the screen; returns its figures (None where not seen)."""
    data = tempfile.mkdtemp(prefix="tt-measure-")
    log_path = os.path.join(data, "log.txt")
    env = {k: v for k, v in os.environ.items() if k not in ("LC_ALL", "LC_MESSAGES", "LANG", "TT_RENDERER")}
    env.update(program.get("env", {}))
    env.update({"DISPLAY": display, "SDL_AUDIODRIVER": "dummy", "HOME": data, "XDG_CACHE_HOME": program["cache"]})
    argv = [a.replace("{data}", data) for a in program["argv"]]
    if "settings" in program:
        with open(os.path.join(data, "settings.json"), "w") as f:
            json.dump(program["settings"], f)
    time.sleep(0.3)  # the last program's window is gone from the screen
    empty = screen.snapshot()
    with open(log_path, "w") as log:
        start = time.perf_counter()
        p = subprocess.Popen(argv, env=env, stderr=log, stdout=subprocess.DEVNULL, cwd=data)
    first = last = None
    last_shot = empty
    try:
        while time.perf_counter() - start < settle:
            shot = screen.snapshot()
            now = time.perf_counter() - start
            if shot != last_shot and screen.differs(shot, last_shot):
                if first is None and screen.differs(shot, empty):
                    first = now
                if first is not None:
                    last = now
                last_shot = shot
            time.sleep(0.001)
        c0, t0 = cpu_seconds(p.pid), time.perf_counter()
        time.sleep(idle)
        c1, t1 = cpu_seconds(p.pid), time.perf_counter()
        rss = proc_status(p.pid, "VmHWM")
        threads = proc_status(p.pid, "Threads")
        logged = re.search(r"First frame shown (\d+) ms", open(log_path, errors="replace").read())
    finally:
        p.send_signal(signal.SIGTERM)
        try:
            p.wait(10)
        except subprocess.TimeoutExpired:
            p.kill()
            p.wait()
        shutil.rmtree(data, ignore_errors=True)
    return {"first": first, "complete": last, "rss": rss / 1024 if rss else None,
            "cpu": 100.0 * (c1 - c0) / (t1 - t0), "threads": threads,
            "logged": int(logged.group(1)) / 1000 if logged else None}


def programs(build, settle, idle, compare):
    exe = os.path.join(build, "timestables")
    floor = os.path.join(build, "bench", "first_pixels_floor")
    w, h = app_window_size(*SCREEN)
    app = [exe, "--data-dir", "{data}/d"]
    listed = [
        {"label": "floor: SDL software window, clear, present", "argv": [floor, str(w), str(h), str(settle + idle + 5)],
         "floor": True},
        {"label": "the app, main menu (banner after the stand-in's 300 ms)", "argv": app, "env": {"LANG": "en_GB.UTF-8"},
         "app": True},
        {"label": "the app, main menu, banner delay 0", "argv": app + ["--settings", "{data}/settings.json"],
         "settings": {"adsSdk": {"delayMs": 0}}, "env": {"LANG": "en_GB.UTF-8"}, "app": True},
        {"label": "the app, main menu in Japanese (banner delay 0)", "argv": app + ["--settings", "{data}/settings.json"],
         "settings": {"adsSdk": {"delayMs": 0}}, "env": {"LANG": "ja_JP.UTF-8"}, "app": True},
    ]
    for label, path in compare:
        listed.append({"label": label, "argv": [path, "--data-dir", "{data}/d", "--settings", "{data}/settings.json"],
                       "settings": {"adsSdk": {"delayMs": 0}},
                       "env": {"LANG": "en_GB.UTF-8", "TT_ASSETS": os.path.join(ROOT, "assets")}, "app": True})
    notes = []
    for name, args in (("tuxmath", ["--windowed"]), ("gcompris-qt", [])):
        path = shutil.which(name)
        if path:
            listed.append({"label": name, "argv": [path] + args, "env": {"LANG": "en_GB.UTF-8"}})
        else:
            notes.append(f"{name} is not installed here: not measured.")
    return listed, notes


def median(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else None


def main():
    args = sys.argv[1:]
    opts = {"--runs": 5, "--idle": 10.0, "--settle": 3.0}
    write = "--no-write" not in args
    args = [a for a in args if a != "--no-write"]
    compare = []
    while "--compare" in args:
        i = args.index("--compare")
        label, _, path = args[i + 1].partition("=")
        compare.append((label, os.path.abspath(path)))
        del args[i:i + 2]
    write = write and not compare
    for k in list(opts):
        if k in args:
            i = args.index(k)
            opts[k] = type(opts[k])(args[i + 1])
            del args[i:i + 2]
    build = os.path.abspath(args[0]) if args else os.path.join(ROOT, "build", "release")
    for needed in ("timestables", os.path.join("bench", "first_pixels_floor")):
        if not os.path.exists(os.path.join(build, needed)):
            sys.exit(f"measure_app: {build}/{needed} is missing; build the release flavour first (scripts/build.sh release)")
    listed, notes = programs(build, opts["--settle"], opts["--idle"], compare)
    fbdir = tempfile.mkdtemp(prefix="tt-measure-fb-")
    xvfb, display = start_display(fbdir)
    results = {p["label"]: [] for p in listed}
    caches = tempfile.mkdtemp(prefix="tt-measure-cache-")
    for i, program in enumerate(listed):
        program["cache"] = os.path.join(caches, str(i))
    try:
        screen = Screen(os.path.join(fbdir, "Xvfb_screen0"))
        # One unmeasured start of each: its caches are written and its files are in memory, as for a
        # program that was started before.
        for program in listed:
            one_run(screen, display, program, 1.0, 0.0)
        for round_ in range(opts["--runs"]):
            for program in listed:
                r = one_run(screen, display, program, opts["--settle"], opts["--idle"])
                results[program["label"]].append(r)
                print(f"measure_app: round {round_ + 1}: {program['label']}: {r}", file=sys.stderr)
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(fbdir, ignore_errors=True)
        shutil.rmtree(caches, ignore_errors=True)

    rows = {label: {k: median(r[k] for r in runs) for k in runs[0]} for label, runs in results.items()}
    floor = rows[listed[0]["label"]]

    def seconds(v, ratio_to=None):
        if v is None:
            return "not seen"
        text = f"{v:.3f} s"
        if ratio_to:
            text += f" ({v / ratio_to:.2f} x)"
        return text

    lines = ["| program | first pixels after exec (x floor) | screen complete (x floor) | log's first frame "
             "| peak resident size | CPU at rest (share of one core) | threads at rest |",
             "| --- | --- | --- | --- | --- | --- | --- |"]
    for program in listed:
        row = rows[program["label"]]
        ratio = None if program.get("floor") else floor["first"]
        ratio_complete = None if program.get("floor") else floor["complete"]
        logged = seconds(row["logged"]) if program.get("app") else "-"
        rss = f"{row['rss']:.0f} MB" if row["rss"] is not None else "?"
        threads = f"{row['threads']:.0f}" if row["threads"] is not None else "?"
        lines.append(f"| {program['label']} | {seconds(row['first'], ratio)} | {seconds(row['complete'], ratio_complete)} "
                     f"| {logged} | {rss} | {row['cpu']:.2f} % | {threads} |")
    lines.append("")
    lines.append(f"Medians of {opts['--runs']} interleaved rounds on Xvfb {SCREEN[0]} x {SCREEN[1]}, each program "
                 f"after one unmeasured start: its caches kept (the user's cache folder), its data directory fresh "
                 f"each time (the profiles are created); screen watched for {opts['--settle']:g} s, CPU at "
                 f"rest over the {opts['--idle']:g} s after.")
    lines.extend(notes)
    if not write:
        print("\n".join(lines))
        return
    path = os.path.join(ROOT, "README.md")
    text = open(path, encoding="utf-8").read()
    pattern = re.compile(r"(<!-- bench:app -->\n).*?(<!-- /bench:app -->)", re.S)
    if not pattern.search(text):
        sys.exit("measure_app: README.md has no <!-- bench:app --> section")
    text = pattern.sub(lambda mt: mt.group(1) + "\n".join(lines) + "\n" + mt.group(2), text)
    open(path, "w", encoding="utf-8").write(text)
    print("measure_app: README.md table written", file=sys.stderr)


if __name__ == "__main__":
    main()
