// A read-only SQLite file layer over a descriptor its caller opened and keeps
// open until the connection is closed: SQLite reads the pages it needs from
// the file itself, rather than from a copy of the whole file in memory. The
// file is taken as unchanging while it is read: the layer has no journal, no
// log and no locks, and every write fails. Only the main database is opened
// through it; temporary data stays in memory.
#pragma once

#include <string>

namespace pl::sqlite {

// The layer's registered name, registered on first use (never as the
// default); nullptr when registration failed.
const char* DescriptorVfsName();

// The file name that makes the layer read descriptor `fd`.
std::string DescriptorFileName(int fd);

}  // namespace pl::sqlite
