#!/usr/bin/env python3
"""Soak run: one headless process of the app does ROUNDS lessons and tests in turn (lesson, test,
lesson, ...) from the main menu, as a child would, through the automation driver ("--script -"). It
reads each question off the screen ("dump -"), answers it right (by tapping the offered answer or on
the keypad), closes the advert that follows and goes back to the menu. Every EVERY rounds it prints
the process's resident size (VmRSS); at the end it prints the growth from round WARMUP to the last
round and fails (status 1) when that reaches MAX_GROWTH_MB.

usage: bench/soak.py [BUILD_DIR] [--rounds N] [--every N] [--warmup N] [--max-growth-mb MB] [--log FILE]

BUILD_DIR defaults to build/release. Exit status: 0 flat, 1 grew or a step failed, 2 bad usage.
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


class StepFailed(Exception):
    pass


class Driver:
    """The app under "--script -": a step goes in, "ok STEP" (after a JSON line for "dump -") comes out."""

    def __init__(self, exe, data, settings, log):
        self.proc = subprocess.Popen(
            [exe, "--headless", "--fast", "--data-dir", data, "--settings", settings, "--script", "-"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=log, text=True, bufsize=1)
        self.steps = 0

    def step(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()
        self.steps += 1
        tree = None
        while True:
            reply = self.proc.stdout.readline()
            if not reply:
                raise StepFailed(f"{line}: the app ended (status {self.proc.wait()})")
            reply = reply.rstrip("\n")
            if reply.startswith("{"):
                tree = json.loads(reply)
            elif reply.startswith("ok "):
                return tree
            else:
                self.proc.stdin.close()
                rest = self.proc.stdout.read()
                raise StepFailed(f"{line}: {reply}\n{rest}")

    def dump(self):
        return self.step("dump -")

    def rss_kb(self):
        with open(f"/proc/{self.proc.pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
        return -1

    def close(self):
        try:
            self.proc.stdin.close()
        except (BrokenPipeError, ValueError):
            pass
        try:
            return self.proc.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            return self.proc.wait()


def active(node, name, out):
    """Every object named `name` active in the hierarchy under `node`, depth-first."""
    if not node.get("activeInHierarchy", False):
        return out
    if node.get("name") == name:
        out.append(node)
    for child in node.get("children", []):
        active(child, name, out)
    return out


def find(tree, name):
    out = []
    for root in tree["roots"]:
        active(root, name, out)
    return out


def right_answer(tree):
    """The right answer of the question shown ("7 x 8 = " or "56 : 8 = "), or None."""
    for holder in ("firstText", "operationText"):
        for node in find(tree, holder):
            parts = node.get("text", "").split()
            if len(parts) >= 3 and parts[1] in ("x", ":"):
                try:
                    a, b = int(parts[0]), int(parts[2])
                except ValueError:
                    continue
                if parts[1] == "x":
                    return a * b
                if b:
                    return a // b
    return None


def answer_right(app, tree):
    right = right_answer(tree)
    if right is None:
        raise StepFailed("no question shown")
    for panel in ("predefinedAnswers", "answersPanel"):
        for p in find(tree, panel):
            for button in p.get("children", []):
                if not button.get("activeInHierarchy"):
                    continue
                label = next((c for c in button.get("children", []) if c.get("name") == "Text"), None)
                if label and label.get("text") == str(right):
                    app.step(f"tap //{panel}/{button['name']}")
                    return
    if find(tree, "Keys"):  # the written form: type it on the keypad
        for digit in str(right):
            app.step(f"tap //Keys//OnNumberClicked {digit}")
        app.step("tap //Keys//Confirm")
        return
    raise StepFailed(f"the answer {right} is not offered")


def settled(app, page):
    """The tree once no slide runs (the input blocker is down) and at most one copy of `page` shows:
    a question page slides in as a fresh copy over the old one."""
    for i in range(200):
        tree = app.dump()
        if not find(tree, "InputBlock") and len(find(tree, page)) <= 1:
            return tree
        app.step("frames 5")
    raise StepFailed(f"{page} did not settle")


def practise(app, start, start_page, question_page, summary_page, pause):
    """One lesson or test from the menu to its summary, every question answered right."""
    app.step(f"tap //{start}")
    app.step("seconds 1")
    app.step(f"tap //{start_page}//StartBtn")
    app.step("seconds 1")
    for _ in range(40):
        tree = settled(app, question_page)
        if find(tree, summary_page):
            return
        if not find(tree, question_page):
            raise StepFailed(f"neither {question_page} nor {summary_page} shown")
        answer_right(app, tree)
        app.step(f"seconds {pause}")  # the feedback of the answer
    raise StepFailed(f"{summary_page} did not come")


def back_to_menu(app, return_button):
    """Leaves the summary; closes the full-screen advert if one comes; waits for the menu."""
    app.step("seconds 1.5")
    app.step(f"tap {return_button}")
    for _ in range(60):
        app.step("seconds 0.5")
        tree = app.dump()
        if find(tree, "Interstitial") or find(tree, "Rewarded"):
            app.step("frames 2")
            app.step("tap AdsSdkOverlay/Interstitial/Close")
            continue
        if find(tree, "START") and not find(tree, "NAUKA WYNIK") and not find(tree, "TEST WYNIK"):
            return
    raise StepFailed("the menu did not come back")


def one_round(app, n):
    if n % 2 == 0:
        practise(app, "Learn", "NAUKA START", "NAUKA", "NAUKA WYNIK", 1.5)
        back_to_menu(app, "//NAUKA WYNIK//ReturnBtn")
    else:
        practise(app, "BeginTest", "TEST START", "TEST", "TEST WYNIK", 0.6)
        back_to_menu(app, "//TEST WYNIK/ReturnBtn")


def prepare_profiles(exe, data):
    """A first start writes the profiles; the first one then gets the longest time per test answer
    the settings allow. The app runs on while the driver waits for its next step, and --fast runs
    frames as fast as it can, so a reply read slowly could otherwise let a test question time out."""
    subprocess.run([exe, "--headless", "--fast", "--frames", "2", "--data-dir", data], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    path = os.path.join(data, "UsersSave", "DefaultUser.bin.gz")
    profile = json.loads(subprocess.run([exe, "profile", "dump", path], check=True, capture_output=True,
                                        text=True).stdout)
    profile["timeForAnswer"] = 999
    edited = os.path.join(data, "profile.json")
    with open(edited, "w") as f:
        json.dump(profile, f)
    subprocess.run([exe, "profile", "write", edited, path], check=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build_dir", nargs="?", default=os.path.join(ROOT, "build", "release"))
    parser.add_argument("--rounds", type=int, default=500)
    parser.add_argument("--every", type=int, default=50)
    parser.add_argument("--warmup", type=int, default=100)
    parser.add_argument("--max-growth-mb", type=float, default=1.0)
    parser.add_argument("--log", help="file for the app's log (default: discarded)")
    args = parser.parse_args()
    if args.rounds < 1 or args.every < 1 or not 0 <= args.warmup < args.rounds:
        parser.error("want rounds >= 1, every >= 1 and 0 <= warmup < rounds")
    exe = os.path.join(args.build_dir, "timestables")
    if not os.access(exe, os.X_OK):
        sys.exit(f"soak: no program at {exe} (build it with scripts/build.sh release)")

    scratch = tempfile.mkdtemp(prefix="tt-soak-")
    settings = os.path.join(scratch, "settings.json")
    with open(settings, "w") as f:
        json.dump({"adsSdk": {"delayMs": 20}}, f)
    data = os.path.join(scratch, "data")
    prepare_profiles(exe, data)
    log = open(args.log, "w") if args.log else subprocess.DEVNULL
    app = Driver(exe, data, settings, log)
    rss = {}
    began = time.monotonic()
    status = 0
    try:
        app.step("frames 30")
        rss[0] = app.rss_kb()
        print(f"round {0:4d}: {rss[0] / 1024:7.2f} MB resident", flush=True)
        for n in range(1, args.rounds + 1):
            one_round(app, n - 1)
            if n % args.every == 0 or n == args.rounds or n == args.warmup:
                rss[n] = app.rss_kb()
                if n % args.every == 0 or n == args.rounds:
                    print(f"round {n:4d}: {rss[n] / 1024:7.2f} MB resident  ({time.monotonic() - began:.0f} s)",
                          flush=True)
    except StepFailed as e:
        print(f"soak: step failed: {e}", file=sys.stderr)
        status = 1
    finally:
        ended = app.close()
        shutil.rmtree(scratch, ignore_errors=True)
    if status:
        return status
    if ended != 0:
        print(f"soak: the app ended with status {ended}", file=sys.stderr)
        return 1
    growth = (rss[args.rounds] - rss[args.warmup]) / 1024
    print(f"growth from round {args.warmup} to {args.rounds}: {growth:+.2f} MB "
          f"(limit {args.max_growth_mb:.2f} MB); {app.steps} steps")
    return 0 if growth < args.max_growth_mb else 1


if __name__ == "__main__":
    sys.exit(main())
