// Carries the precompiled header that every area's test program reuses (tests/CMakeLists.txt).
int main() { return 0; }
