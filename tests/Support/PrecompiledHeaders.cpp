// The program that owns the test executables' shared precompiled header; it does nothing.
int main() { return 0; }
