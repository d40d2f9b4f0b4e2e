/*
 * Keeps one atomic number, swapped in a single step between threads.
 */
#include "platform/services/error_mode.h"

#include <atomic>

namespace {

std::atomic<int> user_mode{0};

}  // namespace

int Quenlo_SetUserMode(int mode) { return user_mode.exchange(mode); }

int Quenlo_GetUserMode() { return user_mode.load(); }
