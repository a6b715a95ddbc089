// Compares a writer's output with its golden file in tests/golden; ZV_UPDATE_GOLDEN=1 rewrites
// the file from the output instead (review the diff).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

inline void ExpectGoldenText(const std::string& name, const std::string& text) {
  const std::string path = std::string(ZV_TEST_SOURCE_DIR) + "/tests/golden/" + name;
  if (std::getenv("ZV_UPDATE_GOLDEN"))
    std::ofstream(path, std::ios::binary) << text;
  std::ifstream file(path, std::ios::binary);
  std::stringstream golden;
  golden << file.rdbuf();
  EXPECT_EQ(golden.str(), text) << name;
}
