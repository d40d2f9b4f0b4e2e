// A program made only to precompile headers that other targets reuse; it is
// never run.
int main() { return 0; }
