// plhost commands on project sessions: list projects and scenarios, check
// a scenario out of the archive into the cache under its lock, save it back
// to the archive and release it, pack and unpack scenario archives, and show
// who holds a scenario's lock. Each runs the module's exported functions on
// the installation of the host's home, with the installation's archive as
// the project location. A scenario checked out stays locked by this user
// between commands, until "archive" or "release" lets it go.
#pragma once

#include <string>
#include <vector>

namespace plhost {

// list [<project>]: the projects of the archive and of the cache, or the
// archived scenarios of one project.
int ListProjects(const std::vector<std::string>& arguments);

// checkout <project> <scenario>: lock, copy into the cache and unpack.
int CheckOut(const std::vector<std::string>& arguments);

// archive <project> <scenario> [--tree] [--keep-lock]: pack the cached
// scenario (unless --tree or archives are not compressed), save it into the
// archive and, unless --keep-lock, release its lock.
int Archive(const std::vector<std::string>& arguments);

// release <project> <scenario>: release this user's lock of the scenario.
int Release(const std::vector<std::string>& arguments);

// pack <directory> <project> <scenario>: pack <directory>/<project>/<scenario>
// into its two archive files there.
int Pack(const std::vector<std::string>& arguments);

// unpack <directory> [<scenario>]: unpack the scenario's archive files found
// in the directory into it.
int Unpack(const std::vector<std::string>& arguments);

// lock-status <project> <scenario>: whether the scenario is locked, by whom
// and since when, and whether this user may release it.
int LockStatus(const std::vector<std::string>& arguments);

}  // namespace plhost
