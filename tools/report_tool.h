// `timestables report [--data-dir DIR] [--profile NICK] [--mode multiplication|division] [--days N]
// [--language XX] --out FILE`: the parents' report of one profile and mode as PDF, PNG or CSV, chosen
// by FILE's ending. Defaults: the current profile, its mode and its language, 14 days. Reads the data
// directory only (the history through a read-only connection), so it runs beside the app.
#pragma once

namespace tools {
// argv[0] is "report". Exit status: 0 written, 1 bad data or a file that cannot be written, 2 bad usage.
int ReportMain(int argc, char** argv);
}  // namespace tools
