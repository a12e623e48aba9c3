#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "core/FolderTree.h"
#include "core/FileTypes.h"
#include "core/treemap/TreemapLayout.h"
#include "ui/tree/TTreeReaders.h"

namespace varnelok {

// A size as the map and its legend label it: SizeText of the measure's bytes (percent's
// totals are in bytes too).
QString TileSizeText(int64_t size, int32_t measure);

// What the map needs from the window it sits in.
struct TTreemapHost {
  std::function<void(TNode*)> SelectFolder;                      // select it in the tree
  std::function<void(TNode*, std::string_view)> SelectFile;      // and the file in the files pane
};

// What the map washes in the palette's highlight: folders with everything below them, or
// some files of a folder, each with what its tooltip says of it. Its nodes are the tree's:
// it goes with the view's Clear.
struct TTreemapTint {
  struct TPlace {
    std::vector<std::string> Files;   // in byte order; empty: the folder and all below it
    QString Note;
  };
  std::unordered_map<const TNode*, TPlace> Places;
  QString Caveat;   // said under the note of every washed tile, or empty
};

// The treemap of one folder of the tree: every folder and file below it as a cushioned
// rectangle. It draws off the window thread into an image, a newer picture cancelling an
// older one, and shows the last finished picture meanwhile. A click selects the tile's
// folder (and file); a double click or Enter zooms into it, Backspace zooms out; the
// tooltip names the tile and its size. The arrow keys move a keyboard cursor from tile to
// tile, which selects as a click does; the accessible description names the tile under it.
// The picture has the pixels of the screen: at a device pixel ratio of 2 it is twice as
// wide and high as the widget.
//
// The tree must not change while a picture is drawn: Stop() before changing it, Resume()
// after a change that keeps every node (a sort), Clear() before one that does not.
// Registered with the tree's readers, every change of the tree stops and resumes it, and
// a picture asked for during a change is drawn once it has ended.
class TTreemapView : public QWidget, private TTreeReader {
  Q_OBJECT
 public:
  TTreemapView(TTreemapHost host, QWidget* parent = nullptr);
  ~TTreemapView() override;

  // The tree to show, from its first node; null shows nothing. Draws it anew.
  void ShowTree(const TFolderTree* tree);
  // Shows the map of folder (a node of the tree), or of the tree's root when null.
  void ZoomTo(TNode* folder);
  void ZoomOut();
  TNode* Root() const { return MapRoot; }
  // Outlines folder's rectangle when it lies in the map; null outlines nothing.
  void SetOutlined(TNode* folder);
  // Lets the files of one category stand out, or none with -1.
  void SetHighlight(int category);
  int Highlight() const { return HighlightCategory; }
  // Washes the tiles of tint over their own colours in the palette's highlight, striped in
  // its highlighted text, or none with null; draws anew.
  void SetTint(std::shared_ptr<const TTreemapTint> tint);
  const TTreemapTint* Tint() const { return Tinted.get(); }
  // How much of the highlight's colour a washed tile takes, of 255, and how much of the
  // highlighted text's its stripes take.
  static constexpr int TintAlpha = 120;
  static constexpr int StripeAlpha = 200;

  // Stops the picture being drawn and waits for it; Resume draws it again after a pause.
  void Stop();
  void Resume();
  // Stops and lets go of every node: the tree is about to be emptied or rewritten.
  void Clear();
  // From now on every change of the tree in readers stops the picture and resumes it.
  void RegisterReaders(TTreeReaders& readers);

  // The tile under the keyboard cursor, if the arrow keys have placed it.
  std::optional<TTreemapTile> CursorTile() const;

  // The last finished picture, and whether a newer one is due (being drawn, or waiting
  // for a resize to rest or the pane to be shown).
  const QImage& Picture() const { return Image; }
  bool Pending() const { return Wanted; }
  // Whether the totals of the map's root are still to be counted; they are counted after
  // its picture is shown, and a change of root or tree drops a count under way.
  bool Counting() const { return MapRoot != nullptr && !Totals.has_value(); }
  // The tile under a point of the widget.
  std::optional<TTreemapTile> TileAt(const QPoint& pos) const;
  // The outline's rectangle in widget coordinates, empty when there is none.
  QRect OutlineRect() const;
  // The tooltip text for a tile: its path and its size, and the note of a washed one.
  QString TileText(const TTreemapTile& tile) const;

 signals:
  // A new picture is shown; totals are the files of each category below the map's root,
  // empty while Counting().
  void Drawn(const TCategoryTotals& totals);
  // The totals of the map's root are counted (empty when the map was cleared).
  void Counted(const TCategoryTotals& totals);
  // The map shows another folder.
  void RootChanged(TNode* root);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool event(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  TTreemapHost Host;
  const TFolderTree* Tree = nullptr;
  TNode* MapRoot = nullptr;
  TNode* Outlined = nullptr;
  const TNode* ImageRoot = nullptr;   // the root and measure the picture was drawn for
  int32_t ImageMeasure = ShowBytes;
  std::optional<TCategoryTotals> Totals;   // of the current root, once counted
  int HighlightCategory = -1;
  std::shared_ptr<const TTreemapTint> Tinted;
  QImage Image;
  QRect Outline;                 // in the picture's pixels
  std::optional<QPoint> Cursor;  // the keyboard cursor, in widget coordinates
  bool Wanted = false;           // a picture is due for the current root, size and highlight
  std::atomic<uint64_t> Generation{0};
  std::thread Worker;
  QTimer DrawPause;
  TTreeReaders::TEntry Registered;

  void StopReading() override { Stop(); }
  void TreeChanged(TTreeChange) override { Resume(); }
  void Draw();
  void Accept(uint64_t ticket, const TNode* root, int32_t measure, const QImage& image);
  void AcceptTotals(uint64_t ticket, const TCategoryTotals& totals);
  void UpdateOutline();
  TNode* FolderOf(const TTreemapTile& tile) const;
  // The place of tint that washes a tile, or null.
  const TTreemapTint::TPlace* TintOf(const TTreemapTile& tile) const;
  QPoint PicturePoint(const QPoint& pos) const;
  // A rectangle of the picture's pixels in widget coordinates.
  QRect WidgetRect(const TRect& rect) const;
  // Moves the keyboard cursor past the edge of its tile, by the arrow key.
  void MoveCursor(int key);
  // Tells assistive technology the tile under the keyboard cursor.
  void DescribeCursor();
};

}  // namespace varnelok
