/*
 * Checks how CPU quotas and cgroup lists are parsed, and how affinity and quotas together set the
 * number of threads.
 */
#include <gtest/gtest.h>

#include "core/Threads.h"

namespace varnelok {
namespace {

TEST(ThreadsTest, QuotaTexts) {
  struct {
    const char* Text;
    int Cpus;
  } const cases[] = {
      {"max 100000\n", 0},     {"200000 100000\n", 2}, {"150000 100000", 2}, {"50000 100000\n", 1},
      {"1600000 100000\n", 16}, {"", 0},                 {"max", 0},           {"12x 100000", 0},
      {"100000 0\n", 0},
  };
  // A part of a CPU counts as a whole one: 150000 / 100000 gives 2 and 50000 / 100000 gives 1. 0
  // stands for no limit and for text that cannot be used.
  for (const auto& c : cases) EXPECT_EQ(CpusOfCpuMax(c.Text), c.Cpus) << '"' << c.Text << '"';
  EXPECT_EQ(CpusOfQuota(-1, 100000), 0);   // v1's "no limit"
  EXPECT_EQ(CpusOfQuota(250000, 100000), 3);
}

TEST(ThreadsTest, CgroupsThatMayHoldAQuota) {
  // Only the line listing cpu itself and the unified 0:: line count; cpuacct alone does not. The
  // result keeps the order of the lines.
  const std::vector<TCgroupPath> hybrid = CpuCgroups(
      "9:name=systemd:/\n4:memory:/job/7\n2:cpuacct:/x\n1:cpu,cpuacct:/docker/abc\n0::/user.slice/app\n");
  ASSERT_EQ(hybrid.size(), 2u);
  EXPECT_FALSE(hybrid[0].Unified);
  EXPECT_EQ(hybrid[0].Path, "/docker/abc");
  EXPECT_TRUE(hybrid[1].Unified);
  EXPECT_EQ(hybrid[1].Path, "/user.slice/app");
  const std::vector<TCgroupPath> unified = CpuCgroups("0::/\n");
  ASSERT_EQ(unified.size(), 1u);
  EXPECT_TRUE(unified[0].Unified);
  EXPECT_EQ(unified[0].Path, "/");
  EXPECT_TRUE(CpuCgroups("garbage\n3:cpuset:/a\n").empty());
}

// The thread count follows the CPUs the process may use: taskset -c 7,8 on a machine of
// 15 gives 2 CPUs, a container's quota of 1.5 CPUs gives 2, whatever the machine has.
TEST(ThreadsTest, DefaultFollowsUsableCpus) {
  struct {
    int Affinity;
    // The smallest quota above 0 limits the affinity; zeros are passed over.
    std::vector<int> Quotas;
    int Cpus;
    // Two for each CPU, up to 128.
    int Threads;
  } const cases[] = {
      {15, {}, 15, 30},       {2, {}, 2, 4},         {15, {0, 0}, 15, 30}, {15, {2}, 2, 4},
      {15, {4, 2}, 2, 4},     {1, {8}, 1, 2},        {0, {}, 1, 2},        {200, {}, 200, 128},
  };
  for (const auto& c : cases) {
    const int cpus = UsableCpus(c.Affinity, c.Quotas);
    EXPECT_EQ(cpus, c.Cpus) << c.Affinity;
    EXPECT_EQ(DefaultThreads(cpus), c.Threads) << c.Affinity;
  }
  EXPECT_GE(AffinityCpus(), 1);
}

}  // namespace
}  // namespace varnelok
