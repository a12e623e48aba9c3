#pragma once

#include <QTreeView>

class QHelpEvent;

namespace varnelok {

class TFolderModel;

// The tree of folders as the window shows it: one label column (the detail columns once
// View > Details is on), the selection shown only while it has the focus, and a tooltip
// with a folder's path, its whole label where the view cuts it, and why it could not be
// read.
class TFolderView : public QTreeView {
  Q_OBJECT
 public:
  TFolderView(TFolderModel& model, QWidget* parent);

 protected:
  bool viewportEvent(QEvent* event) override;

 private:
  TFolderModel& Folders;

  void ShowFolderTip(QHelpEvent* event);
};

}  // namespace varnelok
