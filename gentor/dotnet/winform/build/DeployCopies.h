// Creating the nested folders of a path (each missing level, from the shortest).
#pragma once

#include <string>

// True when every level exists afterwards; a network path's server is never created.
bool CreateNestedFolder(const std::u16string& path);
