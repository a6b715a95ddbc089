// The stand-in's sessions, shared by its library lists and its type information.
#pragma once

#include <string>
#include <vector>

// True when `session` is a live session of the stand-in; its libraries in `libraries`.
bool SessionLibraries(void* session, std::vector<std::u16string>& libraries);
