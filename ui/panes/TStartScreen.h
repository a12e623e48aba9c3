#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "platform/Mounts.h"

namespace varnelok {

// A bar of the share of a file system in use.
class TUsageBar : public QWidget {
 public:
  // used: the share in use, 0 to 1.
  TUsageBar(double used, QWidget* parent);
  double Share() const { return Used; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double Used;
};

// What the empty tree shows: how to choose a folder, and the machine's file systems, each
// with its mount point, a bar of the space used and "N GiB free of M GiB"; a click on one
// asks for its scan.
class TStartScreen : public QWidget {
  Q_OBJECT
 public:
  explicit TStartScreen(QWidget* parent = nullptr);

  // Shows mounts in place of those shown.
  void SetMounts(const std::vector<TMount>& mounts);
  // "N free of M", each size as HumanSize writes it ("1.2 GiB").
  static QString SpaceText(int64_t free, int64_t size);

 signals:
  void Chosen(const std::string& path);

 private:
  QWidget* List = nullptr;
};

}  // namespace varnelok
