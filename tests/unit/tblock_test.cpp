#include "util/tblock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

TEST(TblockTest, EmptyBlockConvertsToEmptyString) {
  tblock b;
  EXPECT_STREQ("", static_cast<const char *>(b));
  EXPECT_EQ(0, b.length());
}
