/*
 * Answers 1 for the stream creation step without doing any work.
 */
#include "project/costengine/app_tasks.h"

int CplAppTasks::CreateRawAndProductStreams(int, const char*) { return 1; }
