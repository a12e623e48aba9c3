/*
 * Matches the reclaimable rules against the shown tree on a worker and hands the treemap a tint
 * built from the matches. Schedule queues one Start on the event loop; Start gathers the inputs
 * into a TTintSearch shared with the worker, which posts Arrived back to the window's thread.
 * Generation ties a posted result to its search, and Cancel raises it, joins the worker and drops
 * the search. The worker reads the tree's nodes directly, so Cancel has to return before the tree
 * changes.
 */
#include "ui/main/TReclaimTint.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QStatusBar>
#include <QTimer>
#include <ctime>
#include <sstream>

#include "core/discover/Reclaimable.h"
#include "platform/LinuxFileSystem.h"
#include "platform/ReclaimRulesFile.h"
#include "platform/Settings.h"
#include "platform/System.h"
#include "ui/base/BytesText.h"
#include "ui/base/TAsideWork.h"
#include "ui/main/TMainForm.h"
#include "ui/main/TReclaimPane.h"
#include "ui/panes/TTreemapPane.h"
#include "ui/panes/TWindowPanes.h"

namespace varnelok {

// One search of the tree: what it matches with, and what it found.
struct TTintSearch {
  std::vector<TReclaimRule> Rules;
  bool Here = true;   // the tree's files are on this machine's disk, to be read
  std::vector<TReclaimMatch> Found;
};

namespace {

constexpr const char* ItemName = "ViewReclaimTint";
constexpr int ElsewhereMs = 10000;   // how long the status bar says it

TTreemapView& MapOf(TMainForm& form) { return *form.Panes().Treemap()->Map(); }

QString NoteOf(const TReclaimMatch& match) {
  // Both values go into one arg call, so a "%2" inside a category is not taken for the note's
  // place.
  QString note = QCoreApplication::translate("varnelok::TReclaimTint", "Reclaimable, %1: %2")
                     .arg(FromBytes(match.Rule->Category), FromBytes(match.Rule->Note));
  if (match.InUse) note += QCoreApplication::translate("varnelok::TReclaimTint", " (in use: the project changed in the last 30 days)");
  return note;
}

}  // namespace

const char* const TReclaimTint::ElsewhereText = QT_TR_NOOP(
    "Tinted by this machine's reclaimable rules: the files shown are elsewhere, and rules that read a marker "
    "file's contents match nothing here.");

TReclaimTint::TReclaimTint(TMainForm& form)
    : QObject(&form), Form(form), Reader([this] {
        // Has to come before Cancel, which resets Work: the flag records that a search was cut
        // off, so that the end of the change schedules it again.
        if (Work) Pending = true;
        Cancel();
      },
      [this](TTreeChange) {
        if (Pending) Schedule();
      }) {
  setObjectName("ReclaimTint");
  Registered = Form.Model()->Readers().Add(Reader);
  connect(&Form, &TMainForm::TreeClearing, this, [this] {
    Cancel();
    Fresh = false;
  });
  connect(&Form, &TMainForm::TreeChanged, this, [this] {
    Fresh = false;
    if (Enabled) Schedule();
  });
  // Start gives up on a hidden map, so the map's Show event has to be seen here to make up for it.
  MapOf(Form).installEventFilter(this);
}

// The worker's lambda holds this and a reference into the tree, so it is joined before the members
// go.
TReclaimTint::~TReclaimTint() { Cancel(); }

// Turning it on while it is on starts the search afresh. Turning it off leaves a queued Start in
// place, which then finds Enabled false and does nothing.
void TReclaimTint::SetOn(bool on) {
  Enabled = on;
  if (QAction* item = Form.Action(ItemName)) item->setChecked(on);
  Cancel();
  Pending = false;
  Fresh = false;
  if (on) return Schedule();
  MapOf(Form).SetTint(nullptr);
}

void TReclaimTint::Load(const TSettingsStore& store) {
  // -1 stands for a missing key; a stored 0 sets KeyStored but leaves the tint off.
  const int stored = store.ReadInteger("Reclaimable", "Tint", -1);
  KeyStored = stored != -1;
  SetOn(stored == 1);
}

void TReclaimTint::Store(TSettingsStore& store) const {
  if (KeyStored || Enabled) store.WriteInteger("Reclaimable", "Tint", Enabled ? 1 : 0);
}

bool TReclaimTint::eventFilter(QObject* watched, QEvent* event) {
  // A map hidden is not searched for; shown, it gets the tint of the tree as it is.
  if (event->type() == QEvent::Show && Enabled && !Fresh && !Work) Schedule();
  return QObject::eventFilter(watched, event);
}

void TReclaimTint::Schedule() {
  if (Scheduled) return;
  Scheduled = true;
  QTimer::singleShot(0, this, [this] {
    Scheduled = false;
    Start();
  });
}

void TReclaimTint::Start() {
  // Comes before the checks below, so an older search ends even when no new one follows.
  Cancel();
  TFolderTree& tree = Form.FolderTree();
  if (!Enabled || !MapOf(Form).isVisible()) return;
  if (Registered.Changing()) {
    Pending = true;   // its end starts the search
    return;
  }
  Pending = false;
  if (Form.IsScanning() || tree.Empty()) return;   // the scan's end starts it
  auto search = std::make_shared<TTintSearch>();
  std::ostringstream problems;   // the Reclaimable pane names them
  search->Rules = WindowReclaimRules(Form, problems);
  search->Here = ReclaimRefusal(Form).empty();
  const TNode& root = *tree.First();
  const std::string topPath = Form.DesktopPath(NodePath(root));
  const int32_t measure = tree.Measure();
  const uint64_t generation = Generation;
  Search = search;
  // root stays a reference into the tree, while topPath, measure and generation are copies, so the
  // worker need not ask the form for them.
  Work = std::make_unique<TAsideWork>([this, search, &root, topPath, measure, generation] {
    TLinuxFileSystem fs;
    // With the files elsewhere the matcher gets no file system, so it cannot take this machine's
    // files for those of the tree.
    search->Found = MatchReclaimable(root, topPath, search->Rules, ThisMachine(), search->Here ? &fs : nullptr,
                                     static_cast<int64_t>(std::time(nullptr)), measure,
                                     static_cast<size_t>(AvailableCpus()));
    QMetaObject::invokeMethod(this, [this, generation] { Arrived(generation); }, Qt::QueuedConnection);
  });
}

// Blocks the caller until the worker ends. A result posted under generation 5 finds 6 or more
// afterwards, and Arrived drops it.
void TReclaimTint::Cancel() {
  ++Generation;   // a result on its way is for a tree that changes
  if (Work) {
    Work->Join();   // the matching cannot be cut short; it is a small part of a scan's time
    Work.reset();
  }
  Search.reset();
}

void TReclaimTint::Arrived(uint64_t generation) {
  if (generation != Generation || !Work) return;
  // The worker posts this call from inside its own function, so it may still be finishing.
  Work->Join();
  bool failed = false;
  try {
    Work->RethrowFailure();
  } catch (const std::exception&) {
    failed = true;   // the map stays as it is, untinted
  }
  Work.reset();
  std::shared_ptr<TTintSearch> search = std::move(Search);
  if (failed || !search) return;
  auto tint = std::make_shared<TTreemapTint>();
  for (const TReclaimMatch& match : search->Found) tint->Places[match.Folder] = {match.FileNames, NoteOf(match)};
  if (!search->Here) tint->Caveat = tr(ElsewhereText);
  // Set even when nothing matched, or each Show of the map would search the same tree again.
  Fresh = true;
  MapOf(Form).SetTint(std::move(tint));
  if (!search->Here && !search->Found.empty()) Form.statusBar()->showMessage(tr(ElsewhereText), ElsewhereMs);
}

// The constructor names the object and makes it a child of form, which is how the next call finds
// it and why form deletes it.
TReclaimTint& ReclaimTint(TMainForm& form) {
  auto* tint = form.findChild<TReclaimTint*>("ReclaimTint", Qt::FindDirectChildrenOnly);
  return tint != nullptr ? *tint : *new TReclaimTint(form);
}

}  // namespace varnelok
