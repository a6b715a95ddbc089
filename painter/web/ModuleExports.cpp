// The module surface of htmlstudio besides the window procedure (ZVWnd.cpp).
#include <windows.h>

// The IDE calls it when it lets the module go; nothing is left to end here.
extern "C" int WINAPI WEP(int) { return 1; }
