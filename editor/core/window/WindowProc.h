// The exported window procedure of the class "wedit".
#pragma once

#include <windows.h>

extern "C" LRESULT WINAPI DefEditWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
