// Answer evaluation and progress of App.
#include "core/app.h"

// Placeholder until answer evaluation is built.
void App::CheckProgress() {}
