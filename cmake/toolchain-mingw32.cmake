# Cross build of the 32-bit Windows modules with MinGW-w64 (posix thread model).
set(ZV_MINGW_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-cross.cmake)
