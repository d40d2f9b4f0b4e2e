// Test support of project sessions: the fixture (the default installation
// laid out in a temporary home, its archive the current project location)
// and another process of the installation.
#pragma once

#include <gtest/gtest.h>

#include "platform/fs/test_child.h"
#include "project/testing/home_test.h"

namespace pl::session::testing {

// Another process of this installation, holding what its body took.
using pl::fs::testing::WaitingChild;

class SessionTest : public pl::project::testing::InstalledHomeTest {};

}  // namespace pl::session::testing
