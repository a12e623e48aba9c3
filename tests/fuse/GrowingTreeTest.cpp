// The window's tree while a long scan of the slow test file system runs. Skipped where
// FUSE cannot be mounted.
#include <QKeyEvent>

#include <map>
#include <string>
#include <vector>

#include "core/FolderTree.h"
#include "tests/fuse/TestFsMount.h"
#include "tests/ui/UiFixture.h"
#include "ui/tree/TFolderModel.h"

namespace varnelok {
namespace {

using testing::TTestFsMount;

#define SKIP_WITHOUT(mount) \
  if (!(mount).Skipped().empty()) GTEST_SKIP() << (mount).Skipped()

// 200 folders of one folder of 4 files, every call answered after 2 ms: walked by two
// threads, some 4 s.
const std::vector<std::string> SlowTree{"--latency-ms=2", "--tree=200,1,4"};

struct TRow {
  std::string Name;
  QString Label;
  int64_t Size;
};

// What the tree showed below its root during a scan, each time that changed.
struct TShown {
  qint64 At;   // ms after the scan was first seen running
  QString RootLabel;
  std::vector<TRow> Rows;
};

// Looks at the window every 5 ms from before it opens until it goes, keeping what the tree
// shows during its scans; then runs the test's own step.
struct TWatcher {
  testing::TFormFixture& F;
  QElapsedTimer Clock;
  std::vector<TShown> Shown;
  std::vector<qint64> Updates;   // when the model showed a growing tree, as it did so
  std::function<void()> Step;
  QTimer Timer;
  bool Connected = false;

  explicit TWatcher(testing::TFormFixture& f) : F(f) {
    QObject::connect(&Timer, &QTimer::timeout, [this] { Look(); });
    Timer.start(5);
  }
  void Look() {
    if (!F.Form) return;
    TFolderModel& model = F.Model();
    if (!Connected) {
      Connected = true;
      QObject::connect(&model, &QAbstractItemModel::modelReset, &Timer, [this, &model] {
        if (model.Scanning() && model.rowCount() == 1 && Clock.isValid()) Updates.push_back(Clock.elapsed());
      });
    }
    if (!F.Form->IsScanning()) return;
    if (!Clock.isValid()) Clock.start();
    if (model.rowCount() == 1) {
      TShown now{Clock.elapsed(), F.Label(F.Root()), {}};
      for (int i = 0; i < model.rowCount(F.Root()); ++i) {
        const QModelIndex row = model.index(i, 0, F.Root());
        const TNode* node = TFolderModel::NodeOf(row);
        now.Rows.push_back({std::string(node->NameView()), F.Label(row), node->Size});
      }
      if (Shown.empty() || Shown.back().Rows.size() != now.Rows.size()) Shown.push_back(now);
    }
    if (Step) Step();
  }
};

std::map<std::string, const TNode*> ChildrenByName(const TNode& node) {
  std::map<std::string, const TNode*> children;
  for (uint32_t i = 0; i < node.ChildCount; ++i) children[std::string(node.Children[i]->NameView())] = node.Children[i];
  return children;
}

// Every row shown during the scan is a finished folder, with the label and total it ends
// with; rows are largest first, and once shown they stay.
void ExpectShownAsFinal(const std::vector<TShown>& shown, testing::TFormFixture& f, const std::string& root) {
  const TNode* top = TFolderModel::NodeOf(f.Root());
  ASSERT_NE(top, nullptr);
  const auto children = ChildrenByName(*top);
  const std::map<std::string, int> rowOf = [&] {
    std::map<std::string, int> rows;
    for (int i = 0; i < f.Model().rowCount(f.Root()); ++i) {
      rows[std::string(TFolderModel::NodeOf(f.Model().index(i, 0, f.Root()))->NameView())] = i;
    }
    return rows;
  }();
  for (size_t k = 0; k < shown.size(); ++k) {
    EXPECT_EQ(shown[k].RootLabel.toStdString(), root);
    for (size_t i = 0; i < shown[k].Rows.size(); ++i) {
      const TRow& row = shown[k].Rows[i];
      const auto final = children.find(row.Name);
      ASSERT_NE(final, children.end()) << row.Name;
      EXPECT_EQ(row.Size, final->second->Size) << row.Name;
      EXPECT_EQ(final->second->Flags & NodeIncomplete, 0) << row.Name;
      EXPECT_EQ(row.Label, f.Label(f.Model().index(rowOf.at(row.Name), 0, f.Root()))) << row.Name;
      if (i > 0) {
        EXPECT_GE(shown[k].Rows[i - 1].Size, row.Size) << "update " << k << " row " << i;
      }
    }
    if (k > 0) {
      std::map<std::string, int> before;
      for (const TRow& row : shown[k - 1].Rows) before[row.Name] = 1;
      for (const TRow& row : shown[k].Rows) before.erase(row.Name);
      EXPECT_TRUE(before.empty()) << "update " << k << " dropped " << before.begin()->first;
    }
  }
}

// A scan that runs long shows its finished folders as it goes: not before 2 s, at most
// twice a second, largest first, with the totals they end with; the tree at the end is the
// one a quick scan of the same folder shows.
TEST(GrowingTreeTest, LongScanShowsFinishedFolders) {
  TTestFsMount fs(SlowTree);
  SKIP_WITHOUT(fs);
  const std::string path = fs.Path() + "/tree";
  testing::TFormFixture f;
  f.Threads = 2;
  TWatcher watch(f);
  f.Start(path);
  ASSERT_FALSE(f.Form->IsScanning());
  ASSERT_GE(watch.Shown.size(), 2u) << "the scan took " << watch.Clock.elapsed() << " ms";
  ASSERT_GE(watch.Updates.size(), 2u);
  EXPECT_GE(watch.Updates.front(), 1900);
  for (size_t k = 1; k < watch.Updates.size(); ++k) {
    EXPECT_GE(watch.Updates[k] - watch.Updates[k - 1], 490) << "update " << k;
  }
  // The tree grew: its first view came before every folder had finished. (The last may
  // hold them all, when it comes between their end and the root's.)
  EXPECT_LT(watch.Shown.front().Rows.size(), 200u);
  ExpectShownAsFinal(watch.Shown, f, path);

  testing::TFormFixture quick;
  TWatcher quickWatch(quick);
  quick.Start(path);
  EXPECT_TRUE(quickWatch.Shown.empty());
  EXPECT_EQ(f.Label(f.Root()), quick.Label(quick.Root()));
  EXPECT_EQ(f.ChildLabels(f.Root()), quick.ChildLabels(quick.Root()));
  EXPECT_EQ(f.Form->windowTitle(), quick.Form->windowTitle());
  EXPECT_EQ(f.Form->StatusText(1), quick.Form->StatusText(1));
}

// Esc while the tree grows: the tree shows what was walked, the folders shown as they
// finished keep their totals, the others are marked unfinished, and the totals add up.
// Then Update, and a stop again in the new scan's growing tree: the first tree's rows are
// gone with it.
TEST(GrowingTreeTest, StopAndUpdateDuringGrowingTree) {
  TTestFsMount fs(SlowTree);
  SKIP_WITHOUT(fs);
  const std::string path = fs.Path() + "/tree";
  testing::TFormFixture f;
  f.Threads = 2;
  TWatcher watch(f);
  size_t stopAt = 1;
  watch.Step = [&] {
    if (watch.Shown.size() < stopAt) return;
    ++stopAt;
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(f.Form->Tree(), &esc);
  };
  for (int scan = 0; scan < 2; ++scan) {
    if (scan == 0) {
      f.Start(path);
    } else {
      watch.Shown.clear();
      watch.Updates.clear();
      watch.Clock.invalidate();
      stopAt = 1;
      f.Trigger("Update1");
    }
    ASSERT_TRUE(testing::WaitFor([&] { return !f.Form->IsScanning(); }));
    ASSERT_GE(watch.Shown.size(), 1u) << scan;
    EXPECT_TRUE(f.Form->windowTitle().endsWith(" - incomplete")) << f.Form->windowTitle().toStdString();
    const TNode* root = TFolderModel::NodeOf(f.Root());
    ASSERT_NE(root, nullptr);
    EXPECT_NE(root->Flags & NodeIncomplete, 0);
    EXPECT_EQ(root->ChildCount, 200u);
    int64_t sum = 0;
    int unfinished = 0;
    for (uint32_t i = 0; i < root->ChildCount; ++i) {
      sum += root->Children[i]->Size;
      if (root->Children[i]->Flags & NodeIncomplete) ++unfinished;
    }
    EXPECT_EQ(root->Size, sum) << scan;
    EXPECT_GT(unfinished, 0) << scan;
    ExpectShownAsFinal(watch.Shown, f, path);
  }
}

}  // namespace
}  // namespace varnelok
