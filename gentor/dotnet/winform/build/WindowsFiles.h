// Small Windows chores of the desktop target: an environment value, and a file's bytes read with
// a bound (outside files must not exhaust the IDE's memory).
#pragma once

#include <cstddef>
#include <string>

std::wstring EnvironmentValue(const wchar_t* name);  // empty when unset or too long for a path
bool ReadBoundedFile(const std::wstring& path, std::size_t limit, std::string& bytes);
