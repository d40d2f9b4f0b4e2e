// The SQLite file layer the object-file store opens its databases through:
// the system's default one, with every flush SQLite makes (journal, database
// and directory) counted by platform/fs as the tree's own flushes are, so a
// benchmark or a test sees the whole cost of a commit in SyncCount().
#pragma once

namespace pl::objstore {

// The name to pass to sqlite3_open_v2, registered on first use (not as the
// default, so other SQLite users in the process are untouched). nullptr,
// meaning the default layer uncounted, if registration failed.
const char* CountingVfsName();

}  // namespace pl::objstore
