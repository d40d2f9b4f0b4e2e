/*
 * Hands the arguments to RunProgram and returns its exit status.
 */
#include "tools/plhost/program.h"

int main(int argc, char** argv) { return plhost::RunProgram(argc, argv); }
