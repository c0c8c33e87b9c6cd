/*
 * Checks that an environment object keeps the process variables as they were when it was taken,
 * that later changes to the process don't reach it, and that its own set and unset take precedence
 * over that copy.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "host/environment.h"

namespace {

TEST(EnvironmentTest, ProcessVariablesAsAtTheSnapshotUnderWhatIsSetAndUnset) {
  // The value holds a "=" itself, so the name must end at the first one.
  setenv("VORPEX_ENV_TEST", "one=two", 1);
  setenv("VORPEX_ENV_TEST_LONGER", "long", 1);
  setenv("VORPEX_ENV_EMPTY", "", 1);
  pc::Environment e = pc::Environment::FromProcess();
  setenv("VORPEX_ENV_TEST", "changed after the snapshot", 1);
  unsetenv("VORPEX_ENV_TEST_LONGER");

  EXPECT_EQ(e.get("VORPEX_ENV_TEST"), "one=two");
  EXPECT_EQ(e.get("VORPEX_ENV_TEST_LONGER"), "long");
  EXPECT_EQ(e.get("VORPEX_ENV_EMPTY"), "");
  // Neither the start of a name nor a name with the start of its value is a name.
  EXPECT_EQ(e.get("VORPEX_ENV"), std::nullopt);
  EXPECT_EQ(e.get("VORPEX_ENV_TEST=one"), std::nullopt);

  e.set("VORPEX_ENV_TEST", "set");
  e.unset("VORPEX_ENV_EMPTY");
  e.set("VORPEX_ENV_NEW", "new");
  EXPECT_EQ(e.get("VORPEX_ENV_TEST"), "set");
  EXPECT_EQ(e.get("VORPEX_ENV_EMPTY"), std::nullopt);
  EXPECT_EQ(e.get("VORPEX_ENV_NEW"), "new");
  EXPECT_EQ(e.get("VORPEX_ENV_TEST_LONGER"), "long");

  // Removes what is still set in the process; the longer name is already gone.
  unsetenv("VORPEX_ENV_TEST");
  unsetenv("VORPEX_ENV_EMPTY");
}

}  // namespace
