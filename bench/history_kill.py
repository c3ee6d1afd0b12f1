#!/usr/bin/env python3
"""Kills the app with SIGKILL at random moments of scripted lessons and checks the answer history.

usage: bench/history_kill.py [BUILD_DIR] [--kills N] [--seed S]

Each round starts the app headless on one data directory (with new profiles, the history kept), runs a lesson that taps the offered answers
in turn (so right and wrong ones are judged and written), and kills it after a random delay. After every
kill the history must open, pass PRAGMA integrity_check, and still hold, unchanged and in order, every
row that the previous check found (rows are only ever added). Rounds in which the app ended before its
kill do not count. Prints one line per 50 kills and a summary; exits 1 at the first failure.
"""
import os
import random
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def lesson_script(path):
    lines = ["frames 30", "tap //Learn", "seconds 1", "tap //NAUKA START//StartBtn", "seconds 1"]
    for i in range(200):
        lines += [f"tap //NAUKA/predefinedAnswers/Answer {i % 4}", "seconds 1.6"]
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def rows(db):
    con = sqlite3.connect(db)
    try:
        verdict = con.execute("PRAGMA integrity_check").fetchall()
        if verdict != [("ok",)]:
            return None, f"integrity_check: {verdict[:3]}"
        return con.execute("SELECT id, profile, mode, a, b, given, correct, kind, form, ms, at FROM answers "
                           "ORDER BY id").fetchall(), None
    except sqlite3.Error as e:
        return None, str(e)
    finally:
        con.close()


def main():
    args = sys.argv[1:]
    kills, seed = 300, 1
    if "--kills" in args:
        i = args.index("--kills")
        kills = int(args[i + 1])
        del args[i:i + 2]
    if "--seed" in args:
        i = args.index("--seed")
        seed = int(args[i + 1])
        del args[i:i + 2]
    build = args[0] if args else os.path.join(ROOT, "build", "release")
    exe = os.path.join(build, "timestables")
    if not os.path.exists(exe):
        sys.exit(f"history_kill: {exe} is missing; build first (scripts/build.sh release)")
    rng = random.Random(seed)
    with tempfile.TemporaryDirectory(prefix="tt-kill-") as scratch:
        data = os.path.join(scratch, "data")
        script = os.path.join(scratch, "lesson.script")
        lesson_script(script)
        db = os.path.join(data, "history.sqlite3")
        env = dict(os.environ, SDL_AUDIODRIVER="dummy")
        seen = []
        done = ended = 0
        while done < kills:
            # A new profile for every round: its progress never reaches typed answers, so the
            # script's taps on the offered answers always find them. The history stays.
            shutil.rmtree(os.path.join(data, "UsersSave"), ignore_errors=True)
            app = subprocess.Popen([exe, "--headless", "--fast", "--data-dir", data, "--script", script],
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, cwd=ROOT, env=env)
            time.sleep(rng.uniform(0.05, 2.0))
            if app.poll() is not None:
                ended += 1
                continue
            app.kill()
            app.wait()
            done += 1
            if not os.path.exists(db):
                continue  # killed before the history was created
            now, error = rows(db)
            if error:
                sys.exit(f"history_kill: after kill {done}: {error}")
            if now[:len(seen)] != seen:
                sys.exit(f"history_kill: after kill {done}: rows found before are gone or changed "
                         f"({len(seen)} before, {len(now)} now)")
            seen = now
            if done % 50 == 0:
                print(f"history_kill: {done} kills, {len(seen)} answers kept", flush=True)
        print(f"history_kill: {done} kills (and {ended} runs that ended first): the history opened and passed "
              f"integrity_check every time and kept all {len(seen)} answers it had shown")


if __name__ == "__main__":
    main()
