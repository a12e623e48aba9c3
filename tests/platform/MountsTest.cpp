/*
 * Gives RealMounts a mount table as text and checks which entries survive, then asks
 * MountedFileSystems about the machine running the test.
 */
#include <gtest/gtest.h>

#include "platform/Mounts.h"

namespace varnelok {
namespace {

TEST(MountsTest, RealDevicesOnceEachWithTheirNames) {
  // Dropped are the entries without a real device, the loop device, the malformed line and the
  // second mount of /dev/vda1. The octal escapes \040 and \011 become a space and a tab.
  const std::string table =
      "/dev/vda1 / ext4 rw,relatime 0 0\n"
      "proc /proc proc rw,nosuid 0 0\n"
      "tmpfs /run tmpfs rw 0 0\n"
      "/dev/mapper/home /home/My\\040Disk\\011x btrfs rw 0 0\n"
      "/dev/vda1 /srv/bind ext4 rw 0 0\n"
      "/dev/loop3 /snap/core/1 squashfs ro 0 0\n"
      "overlay /var/lib/docker/x overlay rw 0 0\n"
      "broken\n"
      "/dev/sdb1 /media/usb vfat rw 0 0\n";
  const std::vector<TMount> mounts = RealMounts(table);
  ASSERT_EQ(mounts.size(), 3u);
  // Size and free space stay 0, as the table does not hold them.
  EXPECT_EQ(mounts[0], (TMount{"/dev/vda1", "/", "ext4", 0, 0}));
  EXPECT_EQ(mounts[1], (TMount{"/dev/mapper/home", "/home/My Disk\tx", "btrfs", 0, 0}));
  EXPECT_EQ(mounts[2], (TMount{"/dev/sdb1", "/media/usb", "vfat", 0, 0}));
}

TEST(MountsTest, ThisMachineHasSomewhereToLook) {
  const std::vector<TMount> mounts = MountedFileSystems();
  ASSERT_FALSE(mounts.empty());
  for (const TMount& mount : mounts) {
    EXPECT_GT(mount.Size, 0) << mount.MountPoint;
    EXPECT_LE(mount.Free, mount.Size) << mount.MountPoint;
  }
}

}  // namespace
}  // namespace varnelok
