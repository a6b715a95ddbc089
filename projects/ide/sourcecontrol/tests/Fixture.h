// Configuration files of the servers a test starts, kept as files beside the tests and found
// through the test's source folder (ZV_TEST_SOURCE_DIR), so a test runs from any folder.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "SvnWorld.h"

// The fixture's text with every @NAME@ replaced by its value.
inline std::string fixture(const std::string& name, const std::map<std::string, std::string>& values = {}) {
  fs::path path = fs::path(ZV_TEST_SOURCE_DIR) / "fixtures" / name;
  std::string text = readFile(path);
  if (text.empty())
    ADD_FAILURE() << "missing fixture " << path;
  for (const auto& [key, value] : values) {
    std::string placeholder = "@" + key + "@";
    for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size()))
      text.replace(at, placeholder.size(), value);
  }
  return text;
}
