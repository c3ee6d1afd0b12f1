#!/usr/bin/env python3
"""Measures the app as a user runs it: in a window on a virtual display (Xvfb), release build, whole
process. For each case it starts the program RUNS times with a fresh data directory and takes the
medians of: the time from the start to the first fully drawn frame (the window's log line "First frame
shown N ms after the start"), the peak resident size (VmHWM) and the CPU share of one core while the
screen is at rest (from the process's CPU time over IDLE seconds, after SETTLE seconds).

usage: bench/measure_app.py [BUILD_DIR] [--runs N] [--idle S] [--settle S] [--no-write]

The table goes into README.md between "<!-- bench:app -->" and "<!-- /bench:app -->".
"""
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

CASES = [
    ("main menu, English", [], {"LANG": "en_GB.UTF-8"}),
    ("main menu, Japanese", [], {"LANG": "ja_JP.UTF-8"}),
    ("gallery", ["--demo", "gallery"], {"LANG": "en_GB.UTF-8"}),
]


def start_display():
    for number in range(140, 200):
        if not os.path.exists(f"/tmp/.X11-unix/X{number}"):
            break
    xvfb = subprocess.Popen(["Xvfb", f":{number}", "-noreset", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(100):
        if os.path.exists(f"/tmp/.X11-unix/X{number}"):
            return xvfb, f":{number}"
        time.sleep(0.05)
    xvfb.kill()
    sys.exit("measure_app: Xvfb did not start")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def peak_rss_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    return float("nan")


def one_run(exe, display, args, env_extra, settle, idle):
    data = tempfile.mkdtemp(prefix="tt-measure-")
    log_path = os.path.join(data, "log.txt")
    env = {k: v for k, v in os.environ.items() if k not in ("LC_ALL", "LC_MESSAGES", "LANG", "TT_RENDERER")}
    env.update(env_extra)
    env.update({"DISPLAY": display, "SDL_AUDIODRIVER": "dummy", "HOME": data})
    with open(log_path, "w") as log:
        p = subprocess.Popen([exe, "--data-dir", os.path.join(data, "d")] + args, env=env, stderr=log,
                             stdout=subprocess.DEVNULL)
    try:
        first = None
        deadline = time.time() + 20
        while first is None and time.time() < deadline:
            time.sleep(0.05)
            m = re.search(r"First frame shown (\d+) ms", open(log_path).read())
            if m:
                first = int(m.group(1))
        time.sleep(settle)
        c0, t0 = cpu_seconds(p.pid), time.time()
        time.sleep(idle)
        c1, t1 = cpu_seconds(p.pid), time.time()
        rss = peak_rss_mb(p.pid)
        text = open(log_path).read()
        renderer = re.search(r"Renderer: ([^\n]*)", text)
    finally:
        p.send_signal(signal.SIGTERM)
        try:
            p.wait(10)
        except subprocess.TimeoutExpired:
            p.kill()
        shutil.rmtree(data, ignore_errors=True)
    return first, rss, 100.0 * (c1 - c0) / (t1 - t0), renderer.group(1) if renderer else "?"


def main():
    args = sys.argv[1:]
    opts = {"--runs": 5, "--idle": 10.0, "--settle": 3.0}
    write = "--no-write" not in args
    args = [a for a in args if a != "--no-write"]
    for k in list(opts):
        if k in args:
            i = args.index(k)
            opts[k] = type(opts[k])(args[i + 1])
            del args[i:i + 2]
    build = args[0] if args else os.path.join(ROOT, "build", "release")
    exe = os.path.join(build, "timestables")
    if not os.path.exists(exe):
        sys.exit(f"measure_app: {exe} is missing; build the release flavour first (scripts/build.sh release)")
    xvfb, display = start_display()
    rows = []
    renderer = "?"
    try:
        for label, extra_args, env in CASES:
            results = [one_run(exe, display, extra_args, env, opts["--settle"], opts["--idle"])
                       for _ in range(opts["--runs"])]
            firsts = [r[0] for r in results if r[0] is not None]
            renderer = results[-1][3]
            rows.append((label, statistics.median(firsts) if firsts else float("nan"),
                         statistics.median(r[1] for r in results), statistics.median(r[2] for r in results)))
            print(f"measure_app: {label}: {rows[-1]}", file=sys.stderr)
    finally:
        xvfb.terminate()
        xvfb.wait()
    lines = ["| screen | first full frame after the start | peak resident size | CPU at rest (share of one core) |",
             "| --- | --- | --- | --- |"]
    for label, first, rss, cpu in rows:
        lines.append(f"| {label} | {first / 1000:.3f} s | {rss:.0f} MB | {cpu:.2f} % |")
    lines.append("")
    lines.append(f"Medians of {opts['--runs']} runs; renderer: \"{renderer}\".")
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
