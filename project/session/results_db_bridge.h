// Inside project sessions: the project layer's way to the results database
// of a scenario around an evaluation. The process remembers whether the last
// attach succeeded; nothing here detaches the database again.
#pragma once

// Makes the results-database manager for the scenario and attaches its
// database; false when the manager cannot be made, else the attach's answer,
// which also becomes the attached flag.
bool AttachResultsDb(const char* project, const char* scenario);

// The manager's answer to a one-letter change state: "E" gives 1 when an
// evaluation may run and 0 while reports are being generated; "Y" marks the
// evaluation done. Any other answer means the database is not usable.
int CheckResultsDbChangeState(const char* code);

// The answer of the last attach; false until one was made.
bool IsResultsDbAttached();
