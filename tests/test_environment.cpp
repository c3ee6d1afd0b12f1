// Part of every test program: the machine's own language settings must not reach the tests. The app
// takes its first language from LC_ALL, LC_MESSAGES and LANG, and the tests (and the app runs they
// start, which inherit this environment) expect the English a machine without such settings gets.
// Tests about the system language set these variables themselves.
#include <cstdlib>

namespace {
[[maybe_unused]] const bool kNeutralLanguage = [] {
  unsetenv("LC_ALL");
  unsetenv("LC_MESSAGES");
  unsetenv("LANG");
  return true;
}();
}  // namespace
