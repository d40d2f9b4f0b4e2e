// Where the sets of a cache live: the user instance, the object file (with
// its path) and the project and scenario names, each name possibly absent.
#pragma once

#include "project/objecttree/owned_text.h"

namespace pl::config {

struct CacheNames {
  // Without a file: the scenario's "STD" in the local project cache (a
  // path of at most 259 characters), or "STD" alone without a project or
  // when the scenario's directory cannot be named.
  CacheNames(unsigned long user_instance, const char* file, const char* project, const char* scenario);

  // Forgets the three names.
  void Clear() {
    file.Clear();
    project.Clear();
    scenario.Clear();
  }

  unsigned long user_instance;
  pl::objecttree::OwnedText file;
  pl::objecttree::OwnedText project;
  pl::objecttree::OwnedText scenario;
};

}  // namespace pl::config
