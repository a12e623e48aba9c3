#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "core/Scan.h"
#include "core/SortOrder.h"

class QTreeView;
class QWidget;

namespace varnelok {

class TFolderModel;
class TScanRunner;

// What the window hands an action when it makes it. Non-owning: the window owns all of it
// and outlives every action.
struct TActionHost {
  QWidget* Window = nullptr;      // the owner of the action's dialogs and boxes
  TFolderTree* Tree = nullptr;
  TFolderModel* Model = nullptr;  // presents Tree; changes of the tree go through it
  QTreeView* View = nullptr;
  TProgramState* State = nullptr;
  TFileSystem* Fs = nullptr;
  const TCollator* Collator = nullptr;
  TScanRunner* Runner = nullptr;  // runs long work with the window painting
  // A new output for what a change of the tree writes: the caption, the status panels.
  std::function<std::unique_ptr<TScanOutput>()> Output;
  // The standard error box, with text.
  std::function<void(const QString& text)> ShowError;
  // A path of the tree as the desktop gets it: absolute.
  std::function<std::string(const std::string& path)> DesktopPath;
};

// The base of the window's actions: something the window does to the tree or with it.
// An action changes the tree only through the folder model's entry points (Host.Model),
// which stop the tree's readers first and tell the window that the tree is changing. It
// tells the window the rest by its signals; the window passes them on to every view.
class TWindowAction : public QObject {
  Q_OBJECT
 public:
  TWindowAction(TActionHost host, QObject* parent);

 signals:
  // The action changed the tree or its labels.
  void TreeChanged();
  // The window's caption is now caption.
  void CaptionChanged(const QString& caption);

 protected:
  TActionHost Host;

  // Starts the tree view over on the tree, as after a scan: change runs with the view
  // empty, then the rows are made anew and the root expanded.
  void ResetView(const std::function<void()>& change);
};

}  // namespace varnelok
