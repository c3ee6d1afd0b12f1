#!/usr/bin/env python3
"""Runs every benchmark program of a release build and writes the README's benchmark tables.

usage: bench/run_benchmarks.py [BUILD_DIR] [--repetitions N] [--only TABLE,...] [--no-write]

Each program runs with N repetitions (default 5); the tables take the medians. Every figure is a
ratio against a baseline measured in the same run, so the tables hold on another machine too. The
README's tables sit between "<!-- bench:NAME -->" and "<!-- /bench:NAME -->" lines; only those parts
are rewritten. --only runs the programs of the named tables alone (e.g. --only more_apps); --no-write
prints the tables instead.
"""
import json
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def run(build, program, repetitions):
    exe = os.path.join(build, "bench", "bench_" + program)
    if not os.path.exists(exe):
        sys.exit(f"run_benchmarks: {exe} is missing; build the release flavour first (scripts/build.sh release)")
    out = subprocess.run([exe, f"--benchmark_repetitions={repetitions}", "--benchmark_report_aggregates_only=true",
                          "--benchmark_format=json"], check=True, capture_output=True, text=True, cwd=ROOT).stdout
    medians = {}
    for b in json.loads(out)["benchmarks"]:
        # One repetition has no aggregates: its single run stands for the median.
        if b.get("aggregate_name") == "median" or (repetitions == 1 and b.get("run_type") == "iteration"):
            medians[b["run_name"]] = b
    print(f"run_benchmarks: {program}: {len(medians)} benchmarks", file=sys.stderr)
    return medians


def fmt(x, digits=2):
    return f"{x:.{digits}f}"


def time_of(m, name):
    return m[name]["real_time"]


def profile_store(m):
    rows = [("`SaveSync` / zlib compression", "BM_SaveSyncVsZlib"),
            ("`Load` / zlib decompression", "BM_LoadVsZlib"),
            ("libdeflate compression / zlib compression", "BM_LibdeflateCompressVsZlib"),
            ("libdeflate decompression / zlib decompression", "BM_LibdeflateDecompressVsZlib")]
    lines = ["| Work | Full profile (every cell 0..5) | New profile (all cells 0) |", "|---|---|---|"]
    for label, name in rows:
        lines.append(f"| {label} | {fmt(m[name + '/1']['ratio'])} | {fmt(m[name + '/0']['ratio'])} |")
    size = m["BM_LibdeflateCompressVsZlib/1"]["size_ratio"]
    lines.append("")
    lines.append(f"libdeflate's file of a full profile is {fmt(size)} times the size of zlib's at the same level.")
    return lines


def question_pool(m):
    base1, base2 = time_of(m, "BM_PlainPass_90601"), time_of(m, "BM_PlainPass_90000")
    lines = ["| Work | Size | Ratio to the plain pass |", "|---|---|---|",
             f"| `FilterAvailabeOperations`, factors 0..300 by 0..300, products from 0 | 90,601 questions | "
             f"{fmt(time_of(m, 'BM_FilterAvailabeOperations') / base1, 1)} |",
             f"| `GenerateSegregatedQuestionList` over that list | 90,601 questions | "
             f"{fmt(time_of(m, 'BM_GenerateSegregatedQuestionList') / base1, 1)} |",
             f"| `CreateAnswers` for 0 x 0 with products 0..90000 (the full fallback) | 90,000 values | "
             f"{fmt(time_of(m, 'BM_CreateAnswersFallback') / base2, 1)} |"]
    return lines


def i18n(m):
    base = time_of(m, "BM_ReadFileBytes")
    return ["| Work | Ratio to reading the bytes |", "|---|---|",
            f"| reading and parsing the whole shipped file | {fmt(time_of(m, 'BM_ReadAndParseFile') / base, 1)} |",
            f"| 10,000 look-ups in Polish, every seventh with a parameter | "
            f"{fmt(time_of(m, 'BM_TenThousandLookups') / base, 1)} |"]


def ui_frame(m):
    base = time_of(m, "BM_ClearAndPresent")
    slide = m["BM_SlideFramesSoftware540x960"]
    return ["| frame | figure |", "| --- | --- |",
            f"| something changed (per-frame steps, layout, full software draw), time / clear-and-present | "
            f"{fmt(time_of(m, 'BM_GalleryFrameChanged') / base, 1)} |",
            f"| nothing changed (per-frame steps only: no layout, no draw list, no draw), time / "
            f"clear-and-present | {fmt(time_of(m, 'BM_GalleryFrameUnchanged') / base, 4)} |",
            f"| nothing changed: heap allocations per frame | "
            f"{fmt(m['BM_GalleryFrameUnchanged']['allocations_per_frame'], 0)} |",
            f"| a page slide at 540 x 960, software renderer: mean frame / 60 Hz budget (slowest frame) | "
            f"{fmt(slide['budget'])} ({fmt(slide['worst_budget'])}) |"]


def text_gallery(m):
    cold, warm = m["BM_GalleryColdVsPictures"], m["BM_GalleryWarmVsPictures"]
    return ["| case | ratio to drawing pre-rendered pictures |", "| --- | --- |",
            f"| cold caches (fonts closed, family look-ups and widths forgotten before each pass; ICU's line "
            f"breaker and fontconfig's configuration stay loaded) | {fmt(cold['ratio'], 1)} |",
            f"| warm caches (fonts open; layouts and pictures made anew) | {fmt(warm['ratio'], 1)} |"]


def more_apps(m):
    start = time_of(m, "BM_LaterStart/60/iterations:5/manual_time") / time_of(m, "BM_LaterStart/0/iterations:5/manual_time")
    now, old = m["BM_ScrollSixtyBanners/0/iterations:1"], m["BM_ScrollSixtyBanners/1/iterations:1"]
    return ["| 60 banners of 2048 x 2048 | stored as downloaded now | stored at full size by an earlier version, first showing | goal |",
            "| --- | --- | --- | --- |",
            f"| slowest frame while the pop-up opens, scrolls through all 60 in 2 s and closes | "
            f"{fmt(now['worst_frame_ms'], 0)} ms | {fmt(old['worst_frame_ms'], 0)} ms | under 50 ms |",
            f"| peak resident size meanwhile (the menu before it) | {fmt(now['peak_resident_mb'], 0)} MB "
            f"({fmt(now['menu_resident_mb'], 0)} MB) | {fmt(old['peak_resident_mb'], 0)} MB "
            f"({fmt(old['menu_resident_mb'], 0)} MB) | under 80 MB |",
            f"| first frame of a later start, against the same start without banners | {fmt(start)} | | under 1.2 |"]


def answer_history(m):
    frame = time_of(m, "BM_PlainChangedFrame")
    queue = time_of(m, "BM_QueueAnswer")
    grid = time_of(m, "BM_GridQuery100k")
    profile = time_of(m, "BM_ReadProfileFile")
    size = m["BM_FileSizePer10000/iterations:1"]["bytes"]
    return ["| Work | Ratio |", "|---|---|",
            f"| queuing one answer on the main thread / a plain changed frame | {fmt(100 * queue / frame, 3)} % |",
            f"| the grid's query over 100 000 answers / reading a full profile file | {fmt(grid / profile)} |",
            f"| the grid's query over 100 000 answers / a 60 Hz frame (16.7 ms) | {fmt(100 * grid / 16667, 1)} % |",
            "",
            f"The file holds 10 000 answers in {size / 1024:.0f} KiB ({size / 10000:.0f} bytes an answer)."]


def ms_of(m, name):
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
    return m[name]["real_time"] * scale[m[name].get("time_unit", "ns")]


def report(m):
    frame = ms_of(m, "BM_PlainChangedFrame")
    page = ms_of(m, "BM_ReportPage100k")
    first = ms_of(m, "BM_ReportPageFirst100k")
    shown = ms_of(m, "BM_ReportPageMainThread")
    pdf = ms_of(m, "BM_ReportPdf100k")
    met = lambda t, goal: "met" if t < goal else "not met yet"
    return ["| work | time | against a changed frame | goal |", "| --- | --- | --- | --- |",
            f"| a changed frame of the gallery | {fmt(frame, 1)} ms | 1 | |",
            f"| the page's picture anew on its worker (read, compute, draw 1000 px wide) | {fmt(page, 0)} ms | "
            f"{fmt(page / frame, 1)} | under 100 ms: {met(page, 100)} |",
            f"| the same, the page's first drawing (its history connection opened too) | {fmt(first, 0)} ms | "
            f"{fmt(first / frame, 1)} | under 100 ms: {met(first, 100)} |",
            f"| on the main thread: the frame that shows the new picture | {fmt(shown, 1)} ms | "
            f"{fmt(shown / frame, 1)} | |",
            f"| `timestables report --out week.pdf` after its start | {fmt(pdf, 0)} ms | {fmt(pdf / frame, 1)} | "
            f"under 1 s: {met(pdf, 1000)} |"]


def practice(m):
    frame = ms_of(m, "BM_LessonChangedFrame")
    copy = ms_of(m, "BM_LessonNextQuestionCopyAndFirstFrame")
    slide = m["BM_TestSlideFrame"]
    slide_frame = ms_of(m, "BM_TestSlideFrame") / slide["frames"]
    budget = 1000.0 / 60
    return ["| case | time | ratio | share of a 60 Hz frame (16.7 ms) |", "| --- | --- | --- | --- |",
            f"| a plain changed frame of the lesson page (one text changed, drawn in full) | {fmt(frame, 1)} ms | "
            f"1 (baseline) | {fmt(100 * frame / budget, 0)} % |",
            f"| the next lesson question: the page's copy, its set-up and its first frame, drawn | {fmt(copy, 1)} ms | "
            f"{fmt(copy / frame, 1)} | {fmt(100 * copy / budget, 0)} % |",
            f"| one frame of the test's slide to the next question ({fmt(slide['frames'], 0)} frames per slide) | "
            f"{fmt(slide_frame, 1)} ms | {fmt(slide_frame / frame, 1)} | {fmt(100 * slide_frame / budget, 0)} % |"]


def banner_picture(m):
    prepare = ms_of(m, "BM_PrepareLargestBanner")
    refuse = ms_of(m, "BM_RefuseOversizedBanner")
    write = ms_of(m, "BM_WritePreparedBanner")
    return ["| work | thread | time | against the network thread's work |", "| --- | --- | --- | --- |",
            f"| decoding, scaling and re-encoding the largest accepted banner (2048 x 2048) | network | "
            f"{fmt(prepare, 1)} ms | 1 |",
            f"| refusing an 8192 x 8192 one from its header | network | {fmt(refuse, 4)} ms | "
            f"1/{prepare / refuse:.0f} |",
            f"| writing the prepared PNG into the picture store | main | {fmt(write, 3)} ms | 1/{prepare / write:.0f} |"]


FIRST_SHOW_PAGES = [("JĘZYKI", "languages"), ("APPINFO", "about"), ("RODZICE", "for parents"),
                    ("SETTINGS", "test settings"), ("NAUKA START", "lesson settings"), ("TEST START", "test start"),
                    ("Tablice", "table"), ("SIATKA", "whole grid"), ("NAUKA", "lesson, after Start"),
                    ("NAUKA WYNIK", "lesson results"), ("TEST", "test, after Start"), ("TEST WYNIK", "test results"),
                    ("TEST LISTA ODPOWIEDZI", "answers list")]


def first_show(m):
    base = ms_of(m, "BM_PlainChangedFrame")
    budget = 1000.0 / 60
    pct = lambda ms: f"{100 * ms / budget:.0f} %"
    lines = ["| page | first frame, prepared on the menu | the same, nothing prepared | first frame / changed frame "
             "| slowest later frame of its slide | slowest changed frame in the second after it |",
             "| --- | --- | --- | --- | --- | --- |"]
    over, slides = [], []
    for page, what in FIRST_SHOW_PAGES:
        b = m[f"BM_FirstShow/{page}/iterations:1/manual_time"]
        first, cold, slide, later = b["first_ms"], b["cold_first_ms"], b["slide_ms"], b["later_ms"]
        if max(first, later) > budget:
            over.append(f'"{page}"')
        slides.append((slide, page))
        lines.append(f'| "{page}" ({what}) | {pct(first)} | {pct(cold)} | {fmt(first / base, 1)} | {pct(slide)} | {pct(later)} |')
    prep = m["BM_PrepareOnMenu/iterations:1/manual_time"]
    lines += ["",
              f"Shares of the 60 Hz budget (16.7 ms); the changed frame is the gallery's at 1080 x 1920 "
              f"({fmt(base, 1)} ms in this run). The last column is what a page still makes on the main thread once "
              f"it has slid in (its animations, a picture drawn on a worker and handed back). Over budget when prepared (first frame or later): {', '.join(over) if over else 'none'}. "
              f"The preparation on the menu took {fmt(prep['prepared_frames'], 0)} frames from the start "
              f"({fmt(prep['prepared_frames'] / 60, 2)} s at 60 Hz), its slowest frame "
              f"{fmt(100 * prep['slowest_rest_budget'], 0)} % of the budget, and kept "
              f"{fmt(prep['prepared_mb'], 1)} MB more resident than the same rest without it (the pictures and texts "
              f"waiting, and the fonts of every script the languages page needs). The slides' slowest later "
              f"frames take {pct(min(slides)[0])} to {pct(max(slides)[0])} of the budget: a core three times "
              f"slower would miss it where the share is over 33 %: "
              f"{', '.join(chr(34) + p + chr(34) for t, p in slides if t > budget / 3) or 'nowhere'}."]
    return lines


TABLES = {
    "profile_store": ("profile_store", profile_store),
    "question_pool": ("question_pool", question_pool),
    "i18n": ("i18n_bench", i18n),
    "ui_frame": ("ui_frame_bench", ui_frame),
    "text_gallery": ("text_gallery", text_gallery),
    "more_apps": ("more_apps_bench", more_apps),
    "answer_history": ("answer_history_bench", answer_history),
    "report": ("report_bench", report),
    "practice": ("practice_bench", practice),
    "banner_picture": ("banner_picture", banner_picture),
    "first_show": ("first_show_bench", first_show),
}


def main():
    args = sys.argv[1:]
    write = "--no-write" not in args
    args = [a for a in args if a != "--no-write"]
    repetitions = 5
    if "--repetitions" in args:
        i = args.index("--repetitions")
        repetitions = int(args[i + 1])
        del args[i:i + 2]
    only = None
    if "--only" in args:
        i = args.index("--only")
        only = args[i + 1].split(",")
        del args[i:i + 2]
    build = args[0] if args else os.path.join(ROOT, "build", "release")
    tables = {}
    for key, (program, make) in TABLES.items():
        if only and key not in only:
            continue
        tables[key] = make(run(build, program, repetitions))
    if not write:
        for key, lines in tables.items():
            print(f"{key}:\n" + "\n".join(lines) + "\n")
        return
    path = os.path.join(ROOT, "README.md")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    for key, lines in tables.items():
        pattern = re.compile(r"(<!-- bench:%s -->\n).*?(<!-- /bench:%s -->)" % (key, key), re.S)
        if not pattern.search(text):
            sys.exit(f"run_benchmarks: README.md has no <!-- bench:{key} --> section")
        text = pattern.sub(lambda mt: mt.group(1) + "\n".join(lines) + "\n" + mt.group(2), text)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    print("run_benchmarks: README.md tables written", file=sys.stderr)


if __name__ == "__main__":
    main()
