// The translator's tool, "timestables i18n":
//   i18n check FILE                       languages, entry count and every finding of the file
//   i18n get FILE LANG KEY [PARAM ...]    what the translation service shows for KEY in LANG
#pragma once

namespace tools {
// argv[0] is "i18n". Exit status: 0 fine, 1 a structural fault or unreadable file, 2 bad usage.
int I18nMain(int argc, char** argv);
}  // namespace tools
