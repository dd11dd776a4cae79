#include <gtest/gtest.h>

#include "engine/core/Debug.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Tests read the log through captures; keep stderr quiet.
  engine::Debug::SetStderrEnabled(false);
  return RUN_ALL_TESTS();
}
