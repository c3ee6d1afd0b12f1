// Question pool and offered answers of App.
#include "core/app.h"

// Placeholder until the question pool is built: allows no question.
void App::FilterOperations(Mode) {}
