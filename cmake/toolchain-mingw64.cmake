# Cross build of the Windows modules for x86-64 with MinGW-w64 (posix thread model): an extra
# check of the 32-bit modules, whose tests run under 64-bit Wine where 32-bit code cannot run.
set(ZV_MINGW_PROCESSOR x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-cross.cmake)
