/*
 * Checks that readers of the folder tree are stopped before it changes and are told of the change
 * once the outermost one has ended. A planted reader keeps a worker thread walking the root's
 * children and logs what the registry calls on it, so a test can compare that log with the
 * expected sequence. The first two tests drive the registry directly, with nested changes and with
 * a read that a change must wait for. The last runs a table of model operations against one reader
 * that depends on the children's order and one that does not, collecting signals that come at a
 * wrong moment.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QTest>
#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/TreeBuilder.h"
#include "tests/core/ByteCollator.h"
#include "ui/base/TAsideWork.h"
#include "ui/tree/TFolderModel.h"
#include "ui/tree/TTreeReaders.h"
#include "ui/tree/TWaitedRead.h"

namespace varnelok {
namespace {

using namespace std::chrono_literals;

// A reader that reads the root's children on a thread of its own until it is stopped, and
// keeps what the registry told it.
class TPlantedReader : public TTreeReader {
 public:
  explicit TPlantedReader(const TNode* root = nullptr) : Root(root) {}
  // Joins the worker before the members go, as destroying a thread that is still joinable ends the
  // program.
  ~TPlantedReader() override { Quit(); }

  // The worker never touches this log, so a test can compare it while a read is running.
  std::vector<std::string> Told;
  std::atomic<bool> Reading{false};

  // Returns only once the worker has set Reading, so a change made right afterwards meets a read
  // under way. Quit leaves Stop true, which is why it is cleared before the new thread starts.
  void Start() {
    Quit();
    Stop = false;
    Worker = std::thread([this] {
      Reading = true;
      while (!Stop) {
        int64_t sum = 0;
        // These reads take no lock: they rely on the tree staying as it is until StopReading has
        // joined the worker.
        for (uint32_t i = 0; Root != nullptr && i < Root->ChildCount; ++i) sum += Root->Children[i]->Size;
        Seen = sum;
      }
      Reading = false;
    });
    while (!Reading) std::this_thread::yield();
  }
  // Blocks until the worker has left its loop and cleared Reading, so no read is running when it
  // returns.
  void StopReading() override {
    Told.push_back("stop");
    Quit();
  }
  void TreeChanged(TTreeChange change) override { Told.push_back(change == TTreeChange::Contents ? "contents" : "order"); }

 private:
  const TNode* Root;
  std::atomic<bool> Stop{false};
  std::atomic<int64_t> Seen{0};
  std::thread Worker;

  // Can be called repeatedly: the thread is not joinable before the first Start or after a join.
  void Quit() {
    Stop = true;
    if (Worker.joinable()) Worker.join();
  }
};

using TTold = std::vector<std::string>;

TEST(TreeReadersTest, ChangesNestAndReadersThatComeMeanwhileWaitForTheEnd) {
  TTreeReaders readers;
  TPlantedReader ordered, orderBlind, late, gone;
  TTreeReaders::TEntry entries[] = {readers.Add(ordered), readers.Add(orderBlind, false), readers.Add(gone)};
  entries[2] = {};   // no longer registered: told nothing
  EXPECT_EQ(readers.Count(), 2u);

  readers.Begin(TTreeChange::Order);
  EXPECT_EQ(ordered.Told, TTold{"stop"});
  EXPECT_EQ(orderBlind.Told, TTold{});   // reads no order: a sort leaves it reading
  // The nested change is of a wider kind, so it stops the reader that the outer one left alone,
  // while the reader already stopped is not told again.
  readers.Begin(TTreeChange::Contents);
  EXPECT_EQ(orderBlind.Told, TTold{"stop"});
  const TTreeReaders::TEntry lateEntry = readers.Add(late);
  EXPECT_TRUE(readers.ChangingContents());
  readers.End();
  EXPECT_TRUE(readers.Changing());
  EXPECT_EQ(ordered.Told, TTold{"stop"});   // told once, at the outermost end
  readers.End();
  EXPECT_FALSE(readers.Changing());
  // The outermost change began as Order, but Contents changed inside it, so the end reports the
  // wider kind.
  EXPECT_EQ(ordered.Told, (TTold{"stop", "contents"}));
  EXPECT_EQ(orderBlind.Told, (TTold{"stop", "contents"}));
  EXPECT_EQ(late.Told, TTold{"contents"});   // added during the change: it starts after it
  EXPECT_EQ(gone.Told, TTold{});

  // A change that throws still ends.
  EXPECT_THROW(readers.Change(TTreeChange::Order, [] { throw std::runtime_error("x"); }), std::runtime_error);
  EXPECT_FALSE(readers.Changing());
  EXPECT_EQ(ordered.Told.back(), "order");

  // An entry may outlive its registry.
  TPlantedReader last;
  // Declared outside the block, so it is destroyed after the registry, and before the reader it
  // was made for.
  TTreeReaders::TEntry kept;
  {
    TTreeReaders shortLived;
    kept = shortLived.Add(last);
  }
}

TEST(TreeReadersTest, AChangeDuringARegisteredReadWaitsForTheRead) {
  TTreeReaders readers;
  std::atomic<bool> finished{false};
  TAsideWork work([&] {
    std::this_thread::sleep_for(150ms);
    finished = true;
  });
  const TWaitedRead read(&readers, work);
  bool finishedBeforeChange = false;
  // The flag is sampled inside the change, not after it: a change that did not wait would run its
  // body within the 150 ms and see false.
  readers.Change(TTreeChange::Order, [&] { finishedBeforeChange = finished.load(); });
  EXPECT_TRUE(finishedBeforeChange);
}

// A model on a tree of a root and three folders, watched by a planted reader of each kind.
struct TModelFixture {
  TFolderTree Tree;
  // Must stand before Ordered: MakeTree sets it while Ordered is being initialised, and a later
  // initialiser would put it back to null.
  TNode* Root = nullptr;
  testing::TByteCollator Collator;
  std::unique_ptr<TFolderModel> Model;
  std::unique_ptr<QAbstractItemModelTester> Tester;
  TPlantedReader Ordered{nullptr}, OrderBlind{nullptr};
  std::vector<TTreeReaders::TEntry> Entries;
  std::vector<TNode*> Left;   // the root's children after one is removed
  int Changing = 0;        // TreeChanging signals
  QStringList Outside;     // signals of the model that came while a reader read, or outside a change

  TModelFixture() : Ordered(MakeTree()), OrderBlind(Root) {
    Model = std::make_unique<TFolderModel>(Tree);
    Tester = std::make_unique<QAbstractItemModelTester>(Model.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    Entries.push_back(Model->Readers().Add(Ordered));
    Entries.push_back(Model->Readers().Add(OrderBlind, false));
    QObject::connect(Model.get(), &TFolderModel::TreeChanging, [this] { ++Changing; });
    auto watch = [this](const char* name) {
      return [this, name] {
        // Only the order-dependent reader is checked, as the other may rightly go on reading
        // through a sort.
        if (!Model->Readers().Changing() || Ordered.Reading) Outside << name;
      };
    };
    QObject::connect(Model.get(), &QAbstractItemModel::layoutAboutToBeChanged, watch("layout"));
    QObject::connect(Model.get(), &QAbstractItemModel::modelAboutToBeReset, watch("reset"));
    QObject::connect(Model.get(), &QAbstractItemModel::rowsAboutToBeRemoved, watch("remove"));
    QObject::connect(Model.get(), &QAbstractItemModel::rowsAboutToBeInserted, watch("insert"));
    QObject::connect(Model.get(), &QAbstractItemModel::rowsAboutToBeMoved, watch("move"));
  }

  const TNode* MakeTree() {
    TStoreBuilder builder(Tree);
    Root = builder.AddRoot("/r");
    std::vector<TNode*> children;
    // Built as b, a, c with sizes 98, 97, 99, an order that is sorted neither way by name or by
    // size, so a sort has something to move.
    for (const char* name : {"b", "a", "c"}) {
      TNode* folder = builder.NewFolder(name);
      folder->Size = name[0];
      children.push_back(folder);
    }
    builder.SetChildren(*Root, children.data(), children.size());
    return Root;
  }
  // What a change must find: no reader that reads the order is reading.
  void Inside() {
    if (Ordered.Reading) Outside << "change";
  }
};

TEST(TreeReadersTest, EveryEntryPointOfTheModelStopsTheReadersBeforeTheChange) {
  const struct {
    const char* Name;
    TTreeChange Kind;
    std::function<void(TModelFixture&)> Run;
  } cases[] = {
      {"scan", TTreeChange::Contents,
       [](TModelFixture& f) {
         // Starting and ending a scan bracket one change; the growing children shown in between
         // must not add a second stop or notice to the logs.
         f.Model->ScanStarting();
         f.Inside();
         f.Model->ShowGrowing(*f.Root, {f.Root->Children[0]});
         f.Model->ScanEnded();
       }},
      {"sort one", TTreeChange::Order, [](TModelFixture& f) { f.Model->SortChildren(*f.Root, SortByName, f.Collator); }},
      {"sort several", TTreeChange::Order,
       [](TModelFixture& f) {
         TNode* nodes[] = {f.Root};
         f.Model->SortChildren(std::span<TNode* const>(nodes), SortBySize, f.Collator);
       }},
      {"labels", TTreeChange::Order, [](TModelFixture& f) { f.Model->LabelsChanged(); }},
      {"replace", TTreeChange::Contents,
       [](TModelFixture& f) { f.Model->ReplaceSubtree(*f.Root, [&] { f.Inside(); }, SortByName, f.Collator); }},
      {"remove", TTreeChange::Contents,
       [](TModelFixture& f) {
         TNode* gone = f.Root->Children[0];
         f.Model->RemoveNode(*gone, [&] {
           f.Inside();
           // Removing b leaves a and c. The list is a member of the fixture, so the array handed
           // to SetChildren outlasts this lambda.
           f.Left = {f.Root->Children[1], f.Root->Children[2]};
           TFolderTree::SetChildren(f.Root, f.Left.data(), 2);
         });
       }},
      {"edit", TTreeChange::Contents,
       [](TModelFixture& f) { f.Model->ChangeTree(TTreeChange::Contents, [&] { f.Inside(); }); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new fixture for each case, so logs and counters start empty.
    TModelFixture f;
    f.Ordered.Start();
    f.OrderBlind.Start();
    c.Run(f);
    EXPECT_EQ(f.Outside.join(",").toStdString(), "");
    EXPECT_FALSE(f.Model->Readers().Changing());
    const bool contents = c.Kind == TTreeChange::Contents;
    EXPECT_EQ(f.Ordered.Told, (TTold{"stop", contents ? "contents" : "order"}));
    // After a change of order alone this log stays empty: the reader was neither stopped nor
    // notified.
    EXPECT_EQ(f.OrderBlind.Told, (contents ? TTold{"stop", "contents"} : TTold{}));
    // The signal comes once for a change of contents and not at all for a change of order.
    EXPECT_EQ(f.Changing, contents ? 1 : 0);
  }
}

}  // namespace
}  // namespace varnelok
