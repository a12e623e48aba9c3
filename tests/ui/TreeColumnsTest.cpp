#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/SizeLabel.h"
#include "core/snapshot/Snapshot.h"
#include "ui/actions/TScanRunner.h"
#include "core/HumanSize.h"
#include "tests/ui/UiFixture.h"
#include "ui/tree/TFolderView.h"
#include "ui/tree/TLabelDelegate.h"

namespace varnelok {
namespace {

using testing::TFormFixture;
using testing::TTempTree;

// A file of size bytes written out, so it takes blocks on the disk.
void WriteFile(const TTempTree& tree, const std::string& relative, size_t size, time_t mtime) {
  std::ofstream(tree.At(relative)) << std::string(size, 'x');
  const timespec times[2] = {{mtime, 0}, {mtime, 0}};
  utimensat(AT_FDCWD, tree.At(relative).c_str(), times, AT_SYMLINK_NOFOLLOW);
}

void SetTime(const TTempTree& tree, const std::string& relative, time_t mtime) {
  const timespec times[2] = {{mtime, 0}, {mtime, 0}};
  utimensat(AT_FDCWD, tree.At(relative).c_str(), times, AT_SYMLINK_NOFOLLOW);
}

// Four folders whose orders by each detail column all differ:
//   p: one file of 9,000 bytes; q: four empty folders; r: five files of 10 bytes and two
//   folders, the second with a file of 10 bytes; s: a folder with two files of 3,000
//   bytes. Their times differ too.
struct TColumnsSample {
  TTempTree Tree;
  TColumnsSample() {
    for (const char* dir : {"p", "q", "q/1", "q/2", "q/3", "q/4", "r", "r/1", "r/2", "s", "s/in"}) Tree.Dir(dir);
    WriteFile(Tree, "p/big", 9000, 1000000000);
    for (int i = 0; i < 5; ++i) WriteFile(Tree, "r/f" + std::to_string(i), 10, 1100000000 + i);
    WriteFile(Tree, "r/2/f", 10, 1000);
    WriteFile(Tree, "s/in/a", 3000, 1300000000);
    WriteFile(Tree, "s/in/b", 3000, 1300000000);
    // Folders last, as writing into them moves their times.
    const std::pair<const char*, time_t> folders[] = {{"q/1", 1200000000}, {"q/2", 1200000000}, {"q/3", 1200000000},
                                                      {"q/4", 1200000000}, {"r/1", 1000}, {"r/2", 1000},
                                                      {"s/in", 1300000000}, {"p", 1000}, {"q", 1000},
                                                      {"r", 1000}, {"s", 1000}};
    for (const auto& [dir, time] : folders) SetTime(Tree, dir, time);
  }
};

// What the test finds below a folder itself, with lstat.
struct TBelow {
  int64_t Files = 0, Folders = 0, Size = 0, Allocated = 0, Newest = 0;
  std::map<uid_t, int64_t> Bytes;   // per owner, of regular files and links
};

void Measure(const std::string& path, TBelow& below, bool top = true) {
  struct stat st{};
  if (lstat(path.c_str(), &st) != 0) return;
  below.Newest = std::max<int64_t>(below.Newest, st.st_mtime);
  if (!S_ISDIR(st.st_mode)) {
    ++below.Files;
    below.Size += st.st_size;
    below.Allocated += static_cast<int64_t>(st.st_blocks) * 512;
    below.Bytes[st.st_uid] += st.st_size;
    return;
  }
  if (!top) ++below.Folders;
  if (DIR* dir = opendir(path.c_str())) {
    while (dirent* entry = readdir(dir)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") Measure(path + "/" + name, below, false);
    }
    closedir(dir);
  }
}

std::string NameOf(const QModelIndex& index) { return std::string(TFolderModel::NodeOf(index)->NameView()); }

std::vector<std::string> ChildNames(TFormFixture& f, const QModelIndex& parent) {
  std::vector<std::string> names;
  for (int row = 0; row < f.Model().rowCount(parent); ++row) names.push_back(NameOf(f.Model().index(row, 0, parent)));
  return names;
}

QModelIndex ChildNamed(TFormFixture& f, const QModelIndex& parent, const std::string& name) {
  for (int row = 0; row < f.Model().rowCount(parent); ++row) {
    if (NameOf(f.Model().index(row, 0, parent)) == name) return f.Model().index(row, 0, parent);
  }
  return {};
}

void ClickHeader(QTreeView& view, int column) {
  QHeaderView* header = view.header();
  const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
  QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

// Opens the window on path with the details shown, once their figures are in.
void StartWithDetails(TFormFixture& f, const std::string& path) {
  f.Start(path);
  f.Trigger("ViewDetails");
  ASSERT_TRUE(testing::WaitFor([&] { return f.Model().HasFacts(); }));
  QCoreApplication::processEvents();
}

TEST(TreeColumnsTest, HeaderClickOrdersAndSecondClickReversesAndLabelRestores) {
  TColumnsSample sample;
  TFormFixture f;
  StartWithDetails(f, sample.Tree.Path);
  QTreeView& view = *f.Form->Tree();
  const std::vector<std::string> byName = {"p", "q", "r", "s"};
  ASSERT_EQ(ChildNames(f, f.Root()), byName);
  // The order each column gives, from what the test finds on the disk.
  std::map<std::string, TBelow> below;
  for (const std::string& name : byName) Measure(sample.Tree.At(name), below[name]);
  const struct {
    int Column;
    int64_t TBelow::*Value;
  } columns[] = {{TFolderModel::ColumnShare, &TBelow::Size},      {TFolderModel::ColumnEntries, nullptr},
                 {TFolderModel::ColumnChanged, &TBelow::Newest},  {TFolderModel::ColumnFiles, &TBelow::Files},
                 {TFolderModel::ColumnFolders, &TBelow::Folders}, {TFolderModel::ColumnOther, &TBelow::Allocated}};
  for (const auto& c : columns) {
    const auto value = [&](const std::string& name) {
      const TBelow& b = below[name];
      return c.Value != nullptr ? b.*c.Value : b.Files + b.Folders;
    };
    std::vector<std::string> largest = byName;
    std::stable_sort(largest.begin(), largest.end(), [&](const std::string& x, const std::string& y) { return value(x) > value(y); });
    ClickHeader(view, c.Column);
    EXPECT_EQ(ChildNames(f, f.Root()), largest) << "column " << c.Column;
    EXPECT_TRUE(view.header()->isSortIndicatorShown());
    ClickHeader(view, c.Column);
    EXPECT_EQ(ChildNames(f, f.Root()), std::vector<std::string>(largest.rbegin(), largest.rend())) << "column " << c.Column;
    // A folder opened under the order follows it too, either way round.
    if (c.Column == TFolderModel::ColumnFiles) {
      const QModelIndex r = ChildNamed(f, f.Root(), "r");
      for (const auto& order : {std::vector<std::string>{"1", "2"}, std::vector<std::string>{"2", "1"}}) {
        view.expand(r);
        EXPECT_EQ(ChildNames(f, r), order);
        view.collapse(r);
        ClickHeader(view, c.Column);
      }
    }
  }
  // The label's header goes back to the Sort by order, which is all the settings keep.
  ClickHeader(view, TFolderModel::ColumnLabel);
  EXPECT_EQ(ChildNames(f, f.Root()), byName);
  EXPECT_FALSE(view.header()->isSortIndicatorShown());
  ClickHeader(view, TFolderModel::ColumnEntries);
  f.Trigger("Sort2");   // choosing Sort by ends the header's order as well
  EXPECT_FALSE(view.header()->isSortIndicatorShown());
  EXPECT_EQ(ChildNames(f, f.Root()), (std::vector<std::string>{"p", "s", "r", "q"}));
  ClickHeader(view, TFolderModel::ColumnFolders);
  EXPECT_EQ(f.Form->State().SortType, SortBySize);
  f.Form->close();
  std::ifstream settings(f.Config.At("varnelok.ini"));
  const std::string text((std::istreambuf_iterator<char>(settings)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("SortType=2\n"), std::string::npos) << text;
}

// Figures that come in while work aside reads the tree (a save, a duplicate search) leave
// its folders in their order until the work has ended; then the header's order applies.
TEST(TreeColumnsTest, FiguresArrivingDuringWorkAsideWaitToReorder) {
  TColumnsSample sample;
  TFormFixture f;
  StartWithDetails(f, sample.Tree.Path);
  ClickHeader(*f.Form->Tree(), TFolderModel::ColumnFiles);
  const std::vector<std::string> byFiles = {"r", "s", "p", "q"};
  ASSERT_EQ(ChildNames(f, f.Root()), byFiles);
  f.Trigger("Update1");   // the figures are worked out again, the folders in the walk's order meanwhile
  ASSERT_NE(ChildNames(f, f.Root()), byFiles);
  // Their work ends; its result waits in the event queue.
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  const TNode* root = f.Form->FolderTree().First();
  const auto names = [root] {
    std::vector<std::string> out;
    for (uint32_t i = 0; i < root->ChildCount; ++i) out.emplace_back(root->Children[i]->NameView());
    return out;
  };
  std::vector<std::string> first, last;
  std::atomic<bool> rested{false};
  QTimer::singleShot(300, [&] { rested = true; });
  TReadProgress progress;
  f.Form->Runner().RunAside("Reading", progress, [&] {
    first = names();
    while (!rested) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    last = names();
  });
  f.Form->Runner().End();
  EXPECT_EQ(first, last);
  EXPECT_TRUE(testing::WaitFor([&] { return ChildNames(f, f.Root()) == byFiles; }));
}

// Folders whose figures are not known yet (a tree changed since they were worked out) come
// after those with figures, in either direction of the header's order.
TEST(TreeColumnsTest, FoldersWithoutFiguresComeLastEitherWayRound) {
  TColumnsSample sample;
  TFormFixture f;
  StartWithDetails(f, sample.Tree.Path);
  QTreeView& view = *f.Form->Tree();
  std::vector<std::pair<const TNode*, TFolderFacts>> kept;
  for (const char* name : {"p", "r"}) {
    const TNode& node = *TFolderModel::NodeOf(ChildNamed(f, f.Root(), name));
    ASSERT_NE(f.Model().FactsOf(node), nullptr);
    kept.emplace_back(&node, *f.Model().FactsOf(node));
  }
  f.Model().SetFacts(std::make_shared<const TFolderFactsTable>(std::move(kept)));
  const struct {
    int Column;
    std::vector<std::string> Descending, Ascending;
  } cases[] = {
      {TFolderModel::ColumnFiles, {"r", "p", "q", "s"}, {"p", "r", "q", "s"}},
      {TFolderModel::ColumnOwner, {"p", "r", "q", "s"}, {"p", "r", "q", "s"}},
  };
  for (const auto& c : cases) {
    ClickHeader(view, TFolderModel::ColumnLabel);
    ClickHeader(view, c.Column);
    EXPECT_EQ(ChildNames(f, f.Root()), c.Descending) << "column " << c.Column;
    ClickHeader(view, c.Column);
    EXPECT_EQ(ChildNames(f, f.Root()), c.Ascending) << "column " << c.Column;
  }
}

TEST(TreeColumnsTest, ClassicLayoutKeepsItsHiddenHeaderAndOneColumn) {
  TColumnsSample sample;
  TFormFixture f;
  f.Start(sample.Tree.Path);
  QTreeView& view = *f.Form->Tree();
  EXPECT_TRUE(view.isHeaderHidden());
  EXPECT_TRUE(view.header()->stretchLastSection());
  for (int column = TFolderModel::ColumnLabel + 1; column < TFolderModel::ColumnCount; ++column) EXPECT_TRUE(view.isColumnHidden(column));
  EXPECT_EQ(f.Form->size(), QSize(313, 409));
  EXPECT_EQ(view.header()->sectionSize(TFolderModel::ColumnLabel), view.viewport()->width());
  // Details on and off again: as it was.
  f.Trigger("ViewDetails");
  f.Trigger("ViewDetails");
  QCoreApplication::processEvents();
  EXPECT_TRUE(view.isHeaderHidden());
  EXPECT_TRUE(view.header()->stretchLastSection());
  EXPECT_EQ(view.header()->sectionSize(TFolderModel::ColumnLabel), view.viewport()->width());
}

// The files, folders, allocated bytes and owners that the columns show, against what the
// test finds with lstat; as root, with files of a second owner, who owns most of one
// folder but less than 90% of it.
TEST(TreeColumnsTest, ValuesMatchWhatIsOnTheDisk) {
  TColumnsSample sample;
  const bool root = geteuid() == 0;
  constexpr uid_t Other = 54321;   // no name on most machines: shows as the number
  if (root) {
    WriteFile(sample.Tree, "r/theirs", 200, 1100000000);
    if (chown(sample.Tree.At("r/theirs").c_str(), Other, Other) != 0) GTEST_SKIP() << "chown failed";
    SetTime(sample.Tree, "r", 1000);
  }
  TFormFixture f;
  StartWithDetails(f, sample.Tree.Path);
  QTreeView& view = *f.Form->Tree();
  view.expand(ChildNamed(f, f.Root(), "s"));
  const auto ownerText = [](const TBelow& b) {
    int64_t total = 0;
    std::pair<uid_t, int64_t> best{0, -1};
    for (const auto& [uid, bytes] : b.Bytes) {
      total += bytes;
      if (bytes > best.second) best = {uid, bytes};
    }
    const passwd* user = getpwuid(best.first);
    QString text = user != nullptr ? QString::fromLocal8Bit(user->pw_name) : QString::number(best.first);
    const int percent = static_cast<int>(std::floor(100.0 * static_cast<double>(best.second) / static_cast<double>(total)));
    return percent < 90 ? text + QString(" (%1%)").arg(percent) : text;
  };
  int owners = 0;
  for (const std::string& path : {std::string(), std::string("p"), std::string("r"), std::string("s"), std::string("s/in")}) {
    QModelIndex index = f.Root();
    for (size_t at = 0; at < path.size();) {
      const size_t slash = std::min(path.find('/', at), path.size());
      index = ChildNamed(f, index, path.substr(at, slash - at));
      at = slash + 1;
    }
    ASSERT_TRUE(index.isValid()) << path;
    TBelow below;
    Measure(path.empty() ? sample.Tree.Path : sample.Tree.At(path), below);
    const auto cell = [&](int column) { return f.Model().data(index.siblingAtColumn(column)).toString(); };
    EXPECT_EQ(cell(TFolderModel::ColumnFiles), QLocale().toString(static_cast<qlonglong>(below.Files))) << path;
    EXPECT_EQ(cell(TFolderModel::ColumnFolders), QLocale().toString(static_cast<qlonglong>(below.Folders))) << path;
    EXPECT_EQ(cell(TFolderModel::ColumnOther), QString::fromStdString(HumanSize(below.Allocated))) << path;
    EXPECT_EQ(cell(TFolderModel::ColumnOwner), ownerText(below)) << path;
    owners = std::max(owners, static_cast<int>(below.Bytes.size()));
  }
  EXPECT_EQ(f.Model().headerData(TFolderModel::ColumnOther, Qt::Horizontal).toString(), "Allocated");
  if (root) {
    EXPECT_EQ(owners, 2);
    // 200 of 260 bytes: the share shows.
    const QString r = f.Model().data(ChildNamed(f, f.Root(), "r").siblingAtColumn(TFolderModel::ColumnOwner)).toString();
    EXPECT_TRUE(r.startsWith(QString::number(Other) + " (") && r.endsWith("%)")) << r.toStdString();
  }
  // In allocated bytes, the column beside the labels gives sizes.
  f.Trigger("Show2");
  ASSERT_TRUE(testing::WaitFor([&] { return !f.Form->IsScanning() && f.Model().HasFacts(); }));
  TBelow top;
  Measure(sample.Tree.Path, top);
  EXPECT_EQ(f.Model().headerData(TFolderModel::ColumnOther, Qt::Horizontal).toString(), "Size");
  EXPECT_EQ(f.Model().data(f.Root().siblingAtColumn(TFolderModel::ColumnOther)).toString(),
            QString::fromStdString(HumanSize(top.Size)));
  // The exact bytes are one hover away.
  EXPECT_EQ(f.Model().data(f.Root().siblingAtColumn(TFolderModel::ColumnOther), Qt::ToolTipRole).toString(),
            QLocale().toString(static_cast<qlonglong>(top.Size)) + " bytes");
  if (!root) GTEST_SKIP() << "a second owner needs root";
}

// The label text as the view draws it, with what stands before it in the row.
int LabelNeeds(const QTreeView& view, const QModelIndex& index) {
  int depth = 0;
  for (QModelIndex up = index.parent(); up.isValid(); up = up.parent()) ++depth;
  return view.fontMetrics().horizontalAdvance(index.data().toString()) + view.indentation() * (depth + 1) +
         view.iconSize().width();
}

TEST(TreeColumnsTest, ColumnsTakeTheWidthsOfWhatTheyShow) {
  TTempTree tree;
  tree.Dir("short");
  tree.Dir("short/a-folder-name-that-takes-room");
  tree.Dir("short/a-folder-name-that-takes-room/deeper-still");
  tree.File("short/a-folder-name-that-takes-room/deeper-still/f", 123456789);
  TFormFixture f;
  f.Start(tree.Path);
  QTreeView& view = *f.Form->Tree();
  std::vector<QModelIndex> rows{f.Root()};
  for (QModelIndex at = f.Root(); f.Model().rowCount(at) > 0;) {
    at = f.Model().index(0, 0, at);
    view.expand(at.parent());
    rows.push_back(at);
  }
  ASSERT_EQ(rows.size(), 4u);
  // Details turned on at the window's first size, with these rows open.
  f.Trigger("ViewDetails");
  ASSERT_TRUE(testing::WaitFor([&] { return f.Model().HasFacts(); }));
  QCoreApplication::processEvents();
  QHeaderView* header = view.header();
  int total = 0;
  for (int column = 0; column < TFolderModel::ColumnCount; ++column) {
    if (view.isColumnHidden(column)) continue;
    total += header->sectionSize(column);
    const QString title = f.Model().headerData(column, Qt::Horizontal).toString();
    EXPECT_GE(header->sectionSize(column), header->fontMetrics().horizontalAdvance(title)) << "column " << column;
    for (const QModelIndex& row : rows) {
      const QModelIndex cell = row.siblingAtColumn(column);
      const int needs = column == TFolderModel::ColumnLabel ? LabelNeeds(view, cell)
                                                            : view.fontMetrics().horizontalAdvance(cell.data().toString());
      EXPECT_GE(header->sectionSize(column), needs) << "column " << column << ": " << cell.data().toString().toStdString();
    }
  }
  // The window widened for them: nothing is cut and nothing scrolls sideways.
  EXPECT_LE(total, view.viewport()->width());
  EXPECT_GT(f.Form->width(), 313);
  EXPECT_EQ(view.horizontalScrollBar()->maximum(), 0);

  // In a narrower window the label gives way, down to the room beside the other columns,
  // but never so far that the deepest row shown loses its size.
  const int others = total - header->sectionSize(TFolderModel::ColumnLabel);
  const int wide = header->sectionSize(TFolderModel::ColumnLabel);
  f.Form->resize(f.Form->width() - wide / 2, f.Form->height());
  ASSERT_TRUE(testing::WaitFor([&] { return header->sectionSize(TFolderModel::ColumnLabel) < wide; }));
  EXPECT_GE(header->sectionSize(TFolderModel::ColumnLabel), std::max(view.viewport()->width() - others, 120));
  const QModelIndex deepest = rows.back();
  const QString prefix = deepest.data().toString().left(LabelPrefixLength(deepest));
  EXPECT_GE(view.visualRect(deepest).width(), view.fontMetrics().horizontalAdvance(prefix) + view.iconSize().width());
  f.Form->resize(f.Form->width() + wide, f.Form->height());
  ASSERT_TRUE(testing::WaitFor([&] { return header->sectionSize(TFolderModel::ColumnLabel) == wide; }));
}

// Eight levels of long names with Details on at the window's first size: the deepest row
// shows its size whole and some of its name, the view scrolling sideways where it must, and
// a name too long for its cell is cut in the middle, its size kept.
TEST(TreeColumnsTest, DeepFoldersShowTheirSizeAndName) {
  TTempTree tree;
  std::string path;
  for (int level = 1; level <= 8; ++level) {
    path += (path.empty() ? "" : "/") + std::string("level-") + std::to_string(level) + "-with-a-rather-long-folder-name";
    tree.Dir(path);
  }
  tree.File(path + "/f", 2'300'000);
  TFormFixture f;
  f.Start(tree.Path);
  QTreeView& view = *f.Form->Tree();
  const QSize first = f.Form->size();
  f.Trigger("ViewDetails");
  ASSERT_TRUE(testing::WaitFor([&] { return f.Model().HasFacts(); }));
  // Back at the first size, far narrower than the detail columns.
  f.Form->resize(first);
  QModelIndex deepest = f.Root();
  for (int level = 1; level <= 8; ++level) {
    view.expand(deepest);
    deepest = f.Model().index(0, 0, deepest);
  }
  view.setCurrentIndex(deepest);
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  const QString label = deepest.data().toString();
  const qsizetype prefix = LabelPrefixLength(deepest);
  ASSERT_GT(prefix, 0) << label.toStdString();
  ASSERT_TRUE(label.left(prefix).contains("kb") || label.left(prefix).contains("MB")) << label.toStdString();
  view.scrollTo(deepest);
  QCoreApplication::processEvents();
  // The text as the delegate draws it in the cell the view gives the row.
  auto* delegate = qobject_cast<TLabelDelegate*>(view.itemDelegateForColumn(TFolderModel::ColumnLabel));
  ASSERT_NE(delegate, nullptr);
  QStyleOptionViewItem option;
  option.initFrom(&view);
  option.widget = &view;
  option.rect = view.visualRect(deepest);
  option.decorationSize = view.iconSize();
  option.features |= QStyleOptionViewItem::HasDecoration;
  const QString shown = delegate->ShownText(option, deepest);
  EXPECT_TRUE(shown.startsWith(label.left(prefix) + "level-")) << shown.toStdString();
  EXPECT_LT(shown.size(), label.size()) << "the name is long enough to be cut";
  EXPECT_TRUE(shown.endsWith("name")) << shown.toStdString();
  EXPECT_GE(option.rect.width(), view.fontMetrics().horizontalAdvance(label.left(prefix) + "level-…name") + view.iconSize().width());
  // The columns are wider than the view, which scrolls sideways to them.
  EXPECT_GT(view.horizontalScrollBar()->maximum(), 0);
}

// The label as it is cut: the prefix stays whole, the name loses its middle.
TEST(TreeColumnsTest, LabelsAreCutInTheMiddleOfTheName) {
  const QFontMetrics metrics(QApplication::font());
  const QString prefix = "  2.3 MB  ";
  const QString label = prefix + "the-start-of-a-very-long-folder-name-and-its-end";
  EXPECT_EQ(ElideLabel(label, prefix.size(), metrics, metrics.horizontalAdvance(label)), label);
  const QString cut = ElideLabel(label, prefix.size(), metrics, metrics.horizontalAdvance(prefix + "the-start…its-end"));
  EXPECT_TRUE(cut.startsWith(prefix + "the")) << cut.toStdString();
  EXPECT_TRUE(cut.endsWith("end")) << cut.toStdString();
  EXPECT_TRUE(cut.contains(QChar(0x2026))) << cut.toStdString();
  EXPECT_LE(metrics.horizontalAdvance(cut), metrics.horizontalAdvance(prefix + "the-start…its-end"));
  // No room even for the prefix: the prefix still comes first, whole.
  EXPECT_TRUE(ElideLabel(label, prefix.size(), metrics, 10).startsWith(prefix));
}

}  // namespace
}  // namespace varnelok
