// The results-database manager as the project layer calls it: one manager
// per process, made for a project scenario, over the installation's results
// store (results_store.h). Used from the host's thread only.
#pragma once

#include <cstdint>

#include "platform/lists/str_list.h"

// Makes the manager for the scenario's results database, creating the
// database when it does not exist yet; false for a missing name or an
// unusable store (no installation home, an unreadable file).
bool CreateDbManager(const char* project, const char* scenario);
// Attaches the manager's database; false without a manager or when the
// database is offline.
bool ManagerAttachDb();
// Asks the manager's database for a change of state (a one-letter code,
// see results_store.h): 1 granted, 0 refused while the other activity runs,
// -1 for anything else (no manager, a detached database, an unknown code).
int ManagerCheckChangeState(const char* code);

// Connects to the scenario's results database (created and attached when
// needed) for rewriting the named tables ("dbo.Z", "dbo.U"); what is written
// replaces their old rows when CloseResultsDb is called. False for an
// unknown table name or a database that cannot be used.
bool OpenResultsDb(CStrList& tables, const char* project, const char* scenario);
// One row of "dbo.Z"; 0 when no connection is open for it.
int UpdateZ(int number, const char* short_code, const char* key, const char* object_name,
            const char* display_name);
// One row of "dbo.U", its fifteen fields in order; 0 when no connection is
// open for it.
int UpdateU(int kind, int owner_number, const char* owner_tag, const char* display_name, const char* value_text,
            const char* number_text, const char* units, const char* value_text_again, const char* units_again,
            int new_number, const char* unit_id, const char* number_again, const char* attribute,
            const char* reference, int last);
// Keeps what was written since OpenResultsDb and closes the connection.
void CloseResultsDb();
