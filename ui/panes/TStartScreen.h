#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "platform/Mounts.h"

namespace varnelok {

// What the empty tree shows: how to choose a folder, and the machine's file systems, each
// with its mount point, a bar of the space used and "N GB free of M GB"; a click on one
// asks for its scan.
class TStartScreen : public QWidget {
  Q_OBJECT
 public:
  explicit TStartScreen(QWidget* parent = nullptr);

  // Shows mounts in place of those shown.
  void SetMounts(const std::vector<TMount>& mounts);
  // "N GB free of M GB", in whole gigabytes (10^9 bytes), with one decimal below ten.
  static QString SpaceText(int64_t free, int64_t size);

 signals:
  void Chosen(const std::string& path);

 private:
  QWidget* List = nullptr;
};

}  // namespace varnelok
