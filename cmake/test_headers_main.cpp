// The program that precompiles the test framework's headers for every test
// binary; it is never run.
int main() { return 0; }
