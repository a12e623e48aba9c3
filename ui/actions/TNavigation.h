#pragma once

#include <QObject>
#include <QTimer>
#include <string>
#include <vector>

#include "ui/actions/TWindowAction.h"

class QAction;

namespace varnelok {

class TExpandAll;
class TPathBar;
class TSettingsStore;

// Ways about the tree: Back, Forward and Up over the folders the tree's cursor was on;
// the path bar above the tree, each part a click to select its folder; and opening the
// tree to a number of levels or closing it.
//
// The folders visited are kept by their names from the root, never as nodes, so they
// survive any change of the tree; those a change took away are dropped.
class TNavigation : public QObject {
  Q_OBJECT
 public:
  // Puts the path bar above host.View, in its place in the splitter that holds it, and
  // adds the Expand to Level menu before the window's action "ViewCollapseAll". expander
  // opens folders in steps; it belongs to the window.
  TNavigation(TActionHost host, TExpandAll& expander, QObject* parent);

  // The Go menu.
  void Back();
  void Forward();
  void Up();
  // View > Expand to Level: every folder shown down to levels below the root, no deeper.
  void ExpandToLevel(int levels);
  // View > Collapse All: the root alone.
  void CollapseAll();
  // View > Path Bar.
  void ViewPathBar(bool on);
  TPathBar* PathBar() const { return Bar; }

  // [Window] PathBar, or, when it is not there, the bar on once the window has left its
  // first layout (a [Window] section or a pane shown). Until the user chooses, turning a
  // pane on turns the bar on too.
  void Load(const TSettingsStore& store);
  // Keeps the bar's state once there is a [Window] section, or the bar is on.
  void Store(TSettingsStore& store) const;

  // The window's signals.
  void TreeClearing();
  void TreeChanged();

 private:
  // A folder by its place: the root's name and the names below it.
  struct TPlace {
    std::string Root;
    std::vector<std::string> Names;
    bool operator==(const TPlace&) const = default;
  };

  TActionHost Host;
  TExpandAll& Expander;
  TPathBar* Bar = nullptr;
  bool BarChosen = false;            // by the user, or stored
  std::vector<TPlace> Places;        // oldest first
  size_t At = 0;                     // the place last gone to, when there are places
  bool Navigating = false;           // the cursor moves by Back or Forward
  QTimer Later;                      // brings the menu and bar up to date once work has ended

  QAction* Action(const char* name) const;
  TNode* CurrentFolder() const;
  void Select(TNode* node);
  static TPlace PlaceOf(const TNode& node);
  TNode* Find(const TPlace& place) const;
  void Record(TNode* node);
  bool GoTo(size_t index);
  // Drops the places the tree has no longer.
  void Prune();
  bool AtCurrent() const;
  void ShowBar(bool on);
  void UpdateBar();
  void UpdateActions();
  void Refresh();
};

}  // namespace varnelok
