/*
 * Draws a folder of the tree as a treemap on a worker thread and answers the mouse, the keys and
 * tooltips from the picture on screen. Draw gives each job a ticket from Generation; the job sends
 * its picture to Accept and then its totals to AcceptTotals, both on the widget's thread, and a
 * result whose ticket is no longer current is dropped. No tiles are stored: TileAt and
 * UpdateOutline work out the layout again from ImageRoot and ImageMeasure. Picture and worker both
 * depend on the tree's nodes, so Stop must come before the tree changes and Clear before it is
 * emptied.
 */
#include "ui/panes/TTreemapView.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>
#include <system_error>

#include "core/treemap/StoreSource.h"
#include "core/treemap/TreemapRender.h"
#include "ui/base/BytesText.h"
#include "platform/System.h"

namespace varnelok {

namespace {

// How long resizes and sorts must rest before the map is drawn again.
constexpr int DrawPauseMs = 150;

// The map is a picture to assistive technology; its description names the tile under the
// keyboard cursor.
QAccessibleInterface* MapAccessible(const QString& className, QObject* object) {
  // Qt asks an installed factory about objects of other classes too; null leaves those to the
  // other factories.
  if (className != QLatin1String(TTreemapView::staticMetaObject.className()) || !object->isWidgetType()) return nullptr;
  return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
}

bool HasFile(const TTreemapTint::TPlace& place, std::string_view name) {
  // The binary search needs Files sorted by the same plain byte order.
  return std::binary_search(place.Files.begin(), place.Files.end(), name,
                            [](std::string_view a, std::string_view b) { return a < b; });
}

// The render's tint of the view's over the map of root, in the palette's highlight with
// stripes of its highlighted text, which stands out from it, in the picture's pixels at
// ratio; null when there is none.
std::shared_ptr<const TRenderTint> RenderTint(const std::shared_ptr<const TTreemapTint>& tint, const TNode& root,
                                              const QPalette& palette, qreal ratio) {
  if (!tint || tint->Places.empty()) return nullptr;
  auto out = std::make_shared<TRenderTint>();
  // The mask drops the alpha byte: 0xFF3366CC becomes 0x3366CC.
  out->Colour = palette.color(QPalette::Highlight).rgb() & 0xFFFFFFu;
  out->Alpha = TTreemapView::TintAlpha;
  out->Stripe = palette.color(QPalette::HighlightedText).rgb() & 0xFFFFFFu;
  out->StripeAlpha = TTreemapView::StripeAlpha;
  // At a ratio of 1.5 the stripes are 3 pixels wide and 12 apart; the lower bounds keep a stripe
  // and a gap at small ratios.
  out->StripePeriod = std::max(2, qRound(8 * ratio));
  out->StripeWidth = std::max(1, qRound(2 * ratio));
  // The map of a folder inside a washed one is washed whole.
  bool inside = false;
  // The walk starts at the root itself. A place without files stands for a washed folder; one with
  // files washes just those.
  for (const TNode* at = &root; at != nullptr && !inside; at = at->Parent) {
    const auto place = tint->Places.find(at);
    inside = place != tint->Places.end() && place->second.Files.empty();
  }
  // The callbacks run on the drawing side while SetTint may replace the view's tint, so each holds
  // a share of the one it was made from. The root's answer covers its ancestors, the other folders
  // are looked up by themselves.
  out->Folder = [tint, rootId = TStoreSource::IdOf(root), inside](uint64_t id) {
    if (id == rootId) return inside;
    const auto place = tint->Places.find(TStoreSource::NodeOf(id));
    return place != tint->Places.end() && place->second.Files.empty();
  };
  out->File = [tint](uint64_t folder, const TTreemapItem& file) {
    const auto place = tint->Places.find(TStoreSource::NodeOf(folder));
    return place != tint->Places.end() && HasFile(place->second, file.Name);
  };
  return out;
}

}  // namespace

QString TileSizeText(int64_t size, int32_t) { return SizeText(size); }

TTreemapView::TTreemapView(TTreemapHost host, QWidget* parent) : QWidget(parent), Host(std::move(host)) {
  setObjectName("TreemapView");
  // Before anything asks for the map's accessible interface, which is then kept.
  static const bool factory = (QAccessible::installFactory(MapAccessible), true);
  (void)factory;
  setAccessibleName(tr("Treemap"));
  setFocusPolicy(Qt::StrongFocus);
  setMinimumSize(64, 48);
  // Qt no longer clears the background, so paintEvent has to cover the whole widget, and does so
  // with or without a picture.
  setAttribute(Qt::WA_OpaquePaintEvent);
  DrawPause.setSingleShot(true);
  DrawPause.setInterval(DrawPauseMs);
  // A single-shot timer started again begins its wait anew, so a run of events ends in one
  // drawing.
  connect(&DrawPause, &QTimer::timeout, this, [this] { Draw(); });
}

// The worker uses this object, and a std::thread destroyed while joinable ends the program.
TTreemapView::~TTreemapView() { Stop(); }

void TTreemapView::ShowTree(const TFolderTree* tree) {
  Tree = tree;
  // The root stays, so a zoom survives a sort, but the totals belong to the tree as it was and are
  // counted again.
  Totals.reset();
  if (MapRoot == nullptr && Tree != nullptr) MapRoot = Tree->First();
  Draw();
}

void TTreemapView::ZoomTo(TNode* folder) {
  if (Tree == nullptr) return;
  TNode* root = folder != nullptr ? folder : Tree->First();
  if (root == MapRoot) return;
  MapRoot = root;
  Totals.reset();
  // The cursor is a point in the old picture and means nothing in the new one. ImageRoot stays
  // until Accept, so clicks still match what is on screen.
  Cursor.reset();
  emit RootChanged(MapRoot);
  Draw();
}

void TTreemapView::ZoomOut() {
  if (MapRoot != nullptr && MapRoot->Parent != nullptr) ZoomTo(MapRoot->Parent);
}

void TTreemapView::SetOutlined(TNode* folder) {
  // The outline is painted over the picture, so moving it needs no new drawing.
  Outlined = folder;
  UpdateOutline();
  update();
}

void TTreemapView::SetHighlight(int category) {
  if (category == HighlightCategory) return;
  HighlightCategory = category;
  Draw();
}

void TTreemapView::SetTint(std::shared_ptr<const TTreemapTint> tint) {
  if (!tint && !Tinted) return;
  Tinted = std::move(tint);
  Draw();
}

void TTreemapView::Stop() {
  // The number changes before the join: the worker sees that its ticket has expired and can end
  // early, and results already queued are refused. The other way round, the join would wait for
  // the full job.
  ++Generation;
  if (Worker.joinable()) Worker.join();
}

// Wanted is set by Draw and cleared by Accept, so it tells whether a picture is still owed.
void TTreemapView::Resume() {
  // After a pause: a run of sorts (expanding everything) resumes once, when it rests.
  if (Wanted) DrawPause.start();
}

void TTreemapView::Clear() {
  // The worker must have ended before the pointers into the tree are let go.
  Stop();
  Wanted = false;
  MapRoot = nullptr;
  Outlined = nullptr;
  Tinted.reset();
  ImageRoot = nullptr;
  Totals.reset();
  Cursor.reset();
  // Comes after the cursor is reset, so that the spoken description is emptied too.
  DescribeCursor();
  Image = QImage();
  Outline = QRect();
  update();
  // Empty totals make listeners drop what they show of the old tree.
  emit Drawn(TCategoryTotals());
  emit Counted(TCategoryTotals());
}

void TTreemapView::RegisterReaders(TTreeReaders& readers) {
  Registered = readers.Add(*this);
}

void TTreemapView::Draw() {
  // Set before the early returns, so that a map that is hidden or not yet sized is drawn by
  // showEvent or Resume.
  Wanted = true;
  if (Tree == nullptr || MapRoot == nullptr || !isVisible() || width() <= 0 || height() <= 0) return;
  if (Registered.Changing()) return;   // the end of the change resumes it
  Stop();
  DrawPause.stop();
  // Stop has already expired the older ticket and joined its worker; this number is the new job's
  // own.
  const uint64_t ticket = ++Generation;
  // Drawn in the screen's pixels, not scaled up from the widget's.
  const qreal ratio = devicePixelRatioF();
  // A widget of 400 by 300 at a ratio of 1.5 gives a picture of 600 by 450.
  const int w = qRound(width() * ratio), h = qRound(height() * ratio);
  const int32_t measure = Tree->Measure();
  const TNode* node = MapRoot;
  TRenderOptions options;
  options.Threads = AvailableCpus();
  options.Highlight = HighlightCategory;
  options.Generation = &Generation;
  options.Ticket = ticket;
  // Built here because it reads the palette and Tinted, which belong to the widget's thread.
  std::shared_ptr<const TRenderTint> tint = RenderTint(Tinted, *node, palette(), ratio);
  // The legend's totals change with the root and the tree, not with the size or highlight.
  const bool countTypes = !Totals.has_value();
  // options.Tint is a plain pointer, so the job also captures the shared tint to keep it alive
  // while drawing.
  auto job = [this, ticket, w, h, ratio, measure, node, options, tint, countTypes]() mutable {
    options.Tint = tint.get();
    QImage image(w, h, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    const TStoreSource source(measure);
    // The image is null if its memory could not be had. RGB32 rows have no padding, so the bits
    // can be filled as one array of w by h pixels.
    const bool done = !image.isNull() &&
                      RenderTreemap(source, TStoreSource::RootItem(*node),
                                    {reinterpret_cast<uint32_t*>(image.bits()), w, h}, options);
    if (!done || Generation.load() != ticket) return;
    // The picture is shown first; the totals read every file below the root, so the legend
    // fills in after it.
    auto accept = [this, ticket, node, measure, image = std::move(image)] { Accept(ticket, node, measure, image); };
    // Queued, so Accept runs on the widget's thread, and only after Draw has returned even when
    // the job ran without a thread.
    QMetaObject::invokeMethod(this, std::move(accept), Qt::QueuedConnection);
    if (!countTypes) return;
    // The callback ends the count early once the ticket expires; the partial totals are then
    // dropped by the next test.
    const TCategoryTotals totals = CategoryTotals(*node, measure, [&] { return Generation.load() != ticket; });
    if (Generation.load() != ticket) return;
    QMetaObject::invokeMethod(this, [this, ticket, totals] { AcceptTotals(ticket, totals); }, Qt::QueuedConnection);
  };
  // The thread gets a copy of the job, so the job is still whole if starting the thread fails.
  try {
    Worker = std::thread(job);
  } catch (const std::system_error&) {
    job();   // no thread to be had: draw here
  }
}

void TTreemapView::Accept(uint64_t ticket, const TNode* root, int32_t measure, const QImage& image) {
  if (ticket != Generation.load()) return;
  // The worker may still be counting the totals: it is joined by the next Stop.
  Wanted = false;
  // Root and measure are stored with the picture, as MapRoot and the tree's measure may already be
  // those of the next one. The outline and the description are worked out from these, so they
  // follow.
  Image = image;
  ImageRoot = root;
  ImageMeasure = measure;
  UpdateOutline();
  DescribeCursor();
  update();
  // Empty totals here mean that they are still being counted.
  emit Drawn(Totals.value_or(TCategoryTotals()));
}

void TTreemapView::AcceptTotals(uint64_t ticket, const TCategoryTotals& totals) {
  if (ticket != Generation.load()) return;
  // Sending the totals was the worker's last step, so this join hardly waits.
  if (Worker.joinable()) Worker.join();
  Totals = totals;
  emit Counted(totals);
}

// Keeps the outline in the picture's pixels. There is none for the map's own root, for a folder
// outside it, or for one so small that two of its edges fall on the same pixel.
void TTreemapView::UpdateOutline() {
  Outline = QRect();
  if (ImageRoot == nullptr || Outlined == nullptr || Outlined == ImageRoot || Image.isNull()) return;
  const std::optional<std::vector<uint64_t>> path = TStoreSource::PathBelow(*ImageRoot, *Outlined);
  if (!path) return;
  const TRect whole{0, 0, static_cast<double>(Image.width()), static_cast<double>(Image.height())};
  const std::optional<TRect> rect =
      FolderRect(TStoreSource(ImageMeasure), TStoreSource::RootItem(*ImageRoot), whole, *path);
  if (!rect) return;
  const int x0 = PixelEdge(rect->X0), y0 = PixelEdge(rect->Y0), x1 = PixelEdge(rect->X1), y1 = PixelEdge(rect->Y1);
  if (x1 > x0 && y1 > y0) Outline = QRect(x0, y0, x1 - x0, y1 - y0);
}

QPoint TTreemapView::PicturePoint(const QPoint& pos) const {
  if (Image.isNull() || width() <= 0 || height() <= 0) return pos;
  // Scales by the real sizes and not by the screen's ratio, because an old picture is stretched
  // while a resize waits. In a widget 400 wide with a picture of 600, x 100 becomes 150. The
  // product is taken in 64 bits so that it cannot overflow.
  return {static_cast<int>(static_cast<int64_t>(pos.x()) * Image.width() / width()),
          static_cast<int>(static_cast<int64_t>(pos.y()) * Image.height() / height())};
}

std::optional<TTreemapTile> TTreemapView::TileAt(const QPoint& pos) const {
  if (ImageRoot == nullptr || Image.isNull()) return std::nullopt;
  const QPoint at = PicturePoint(pos);
  const TRect whole{0, 0, static_cast<double>(Image.width()), static_cast<double>(Image.height())};
  return HitTest(TStoreSource(ImageMeasure), TStoreSource::RootItem(*ImageRoot), whole, at.x(), at.y());
}

QRect TTreemapView::WidgetRect(const TRect& rect) const {
  if (Image.isNull()) return {};
  const double sx = static_cast<double>(width()) / Image.width(), sy = static_cast<double>(height()) / Image.height();
  const int x0 = PixelEdge(rect.X0), y0 = PixelEdge(rect.Y0), x1 = PixelEdge(rect.X1), y1 = PixelEdge(rect.Y1);
  // The corners of a QRect are inclusive, hence the minus one. With the same sizes, edges 150 and
  // 300 become 100 to 199, and the neighbour starts at 200 without a gap.
  return QRect(QPoint(qRound(x0 * sx), qRound(y0 * sy)), QPoint(qRound(x1 * sx) - 1, qRound(y1 * sy) - 1));
}

std::optional<TTreemapTile> TTreemapView::CursorTile() const {
  if (!Cursor) return std::nullopt;
  return TileAt(*Cursor);
}

void TTreemapView::MoveCursor(int key) {
  const std::optional<TTreemapTile> tile = CursorTile();
  if (!tile) {
    Cursor = QPoint(0, 0);   // the first key puts the cursor on the tile at the top left
  } else {
    // The point just past the tile's edge, on the line through the cursor.
    const QRect at = WidgetRect(tile->Rect);
    // From a tile that spans 100 to 199, with the cursor at (150, 40), the right key goes to (200,
    // 40).
    QPoint next = *Cursor;
    if (key == Qt::Key_Left) next.setX(at.left() - 1);
    if (key == Qt::Key_Right) next.setX(at.right() + 1);
    if (key == Qt::Key_Up) next.setY(at.top() - 1);
    if (key == Qt::Key_Down) next.setY(at.bottom() + 1);
    // At the border of the map the cursor stays where it is.
    if (!rect().contains(next) || !TileAt(next)) return;
    Cursor = next;
  }
  const std::optional<TTreemapTile> now = CursorTile();
  // Without a picture there is no tile even at the top left, so the cursor is taken back and the
  // next key starts afresh.
  if (!now) return Cursor.reset();
  DescribeCursor();
  update();
  TNode* folder = FolderOf(*now);
  if (Host.SelectFolder) Host.SelectFolder(folder);
  if (now->Kind == TTileKind::File && Host.SelectFile) Host.SelectFile(folder, now->Item.Name);
}

void TTreemapView::DescribeCursor() {
  const std::optional<TTreemapTile> tile = CursorTile();
  const QString text = tile ? TileText(*tile) : QString();
  // An unchanged text sends no event, so moving within a tile is not announced again. The new text
  // is set before the event, for whoever reads it in answer.
  if (text == accessibleDescription()) return;
  setAccessibleDescription(text);
  QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&changed);
}

QRect TTreemapView::OutlineRect() const {
  if (Outline.isEmpty() || Image.isNull()) return {};
  const double sx = static_cast<double>(width()) / Image.width(), sy = static_cast<double>(height()) / Image.height();
  // right() is the last pixel inside, so one is added to get the edge, which is scaled and then
  // made inclusive again: 299 becomes 300, then 200, then 199.
  return QRect(QPoint(qRound(Outline.left() * sx), qRound(Outline.top() * sy)),
               QPoint(qRound((Outline.right() + 1) * sx) - 1, qRound((Outline.bottom() + 1) * sy) - 1));
}

TNode* TTreemapView::FolderOf(const TTreemapTile& tile) const {
  // A file's tile names its folder in Parent; the other kinds carry the folder's own id in their
  // item.
  return TStoreSource::NodeOf(tile.Kind == TTileKind::File ? tile.Parent : tile.Item.Id);
}

QString TTreemapView::TileText(const TTreemapTile& tile) const {
  const TNode* folder = FolderOf(tile);
  std::string path = NodePath(*folder);
  if (tile.Kind == TTileKind::File) {
    // A path that already ends in a slash, as "/" does, gets no second one.
    if (!path.empty() && path.back() != '/') path += '/';
    path += tile.Item.Name;
  }
  QString text = FromBytes(path) + "\n" + TileSizeText(tile.Item.Size, ImageMeasure);
  // An empty folder can have such a tile too, but then nothing was left out and the note is
  // skipped.
  if (tile.Kind == TTileKind::Rest && folder->ChildCount + folder->FileCount > 0) {
    text += "\n" + tr("(entries too small to draw)");
  }
  if (const TTreemapTint::TPlace* place = TintOf(tile)) {
    text += "\n" + place->Note;
    if (!Tinted->Caveat.isEmpty()) text += "\n" + Tinted->Caveat;
  }
  return text;
}

const TTreemapTint::TPlace* TTreemapView::TintOf(const TTreemapTile& tile) const {
  if (!Tinted) return nullptr;
  const TNode* folder = FolderOf(tile);
  // A file named in its folder's place comes first; otherwise the nearest washed folder above
  // decides, and places that list files are passed over. The pointer returned belongs to Tinted
  // and must not be kept beyond it.
  if (const auto place = Tinted->Places.find(folder);
      tile.Kind == TTileKind::File && place != Tinted->Places.end() && HasFile(place->second, tile.Item.Name)) {
    return &place->second;
  }
  for (const TNode* at = folder; at != nullptr; at = at->Parent) {
    const auto place = Tinted->Places.find(at);
    if (place != Tinted->Places.end() && place->second.Files.empty()) return &place->second;
  }
  return nullptr;
}

void TTreemapView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (Image.isNull()) {
    painter.fillRect(rect(), palette().color(QPalette::Window));
    return;
  }
  // Stretched to the widget, so the old picture fills it until the new one arrives.
  painter.drawImage(rect(), Image);
  const QRect outline = OutlineRect();
  if (!outline.isEmpty()) {
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, 1));
    // A one-pixel pen draws the right and bottom lines one pixel beyond the rectangle, hence the
    // extra -1. A black line beside two light ones shows on dark and light tiles alike.
    painter.drawRect(outline.adjusted(0, 0, -1, -1));
    painter.setPen(QPen(QColor(255, 240, 120), 1));
    painter.drawRect(outline.adjusted(1, 1, -2, -2));
    painter.drawRect(outline.adjusted(2, 2, -3, -3));
  }
  if (const std::optional<TTreemapTile> tile = CursorTile(); tile && hasFocus()) {
    const QRect at = WidgetRect(tile->Rect);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.drawRect(at.adjusted(1, 1, -1, -1));
    painter.setPen(QPen(palette().color(QPalette::HighlightedText), 1, Qt::DotLine));
    painter.drawRect(at.adjusted(2, 2, -2, -2));
  }
}

void TTreemapView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (MapRoot != nullptr) {
    Wanted = true;
    // Starts the wait anew with each step, so dragging the window's edge draws once at the end.
    DrawPause.start();
  }
}

void TTreemapView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (Wanted) DrawPause.start();
}

void TTreemapView::changeEvent(QEvent* event) {
  // The tint's colours are part of the picture, so it must be drawn again; the cursor's are read
  // from the palette at each paint.
  QWidget::changeEvent(event);
  // The wash is the palette's highlight.
  if (event->type() == QEvent::PaletteChange && Tinted) Draw();
}

bool TTreemapView::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    // A point without a tile hides the last tip, which would otherwise stay for the wrong place.
    if (const std::optional<TTreemapTile> tile = TileAt(help->pos())) {
      QToolTip::showText(help->globalPos(), TileText(*tile), this);
    } else {
      QToolTip::hideText();
      event->ignore();
    }
    return true;
  }
  return QWidget::event(event);
}

void TTreemapView::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  if (event->button() != Qt::LeftButton) return;
  const std::optional<TTreemapTile> tile = TileAt(event->position().toPoint());
  if (!tile) return;
  TNode* folder = FolderOf(*tile);
  if (Host.SelectFolder) Host.SelectFolder(folder);
  if (tile->Kind == TTileKind::File && Host.SelectFile) Host.SelectFile(folder, tile->Item.Name);
}

void TTreemapView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // A file's tile zooms to the folder that holds it.
  if (const std::optional<TTreemapTile> tile = TileAt(event->position().toPoint())) ZoomTo(FolderOf(*tile));
}

void TTreemapView::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // The outlined folder may lie outside the map, and Enter would then jump elsewhere; it zooms
      // only to one below the current root.
      if (Outlined != nullptr && MapRoot != nullptr && Outlined != MapRoot &&
          TStoreSource::PathBelow(*MapRoot, *Outlined)) {
        ZoomTo(Outlined);
      }
      return;
    case Qt::Key_Backspace: ZoomOut(); return;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: MoveCursor(event->key()); return;
    default: QWidget::keyPressEvent(event);
  }
}

}  // namespace varnelok
