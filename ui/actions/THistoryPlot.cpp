/*
 * Paints one or two series of totals over time from the vectors it holds. The setters store their
 * values and ask for a repaint; paintEvent works out the scale and draws everything anew. Painting
 * and clicks both place scans with XOf, so a click finds the point where it was drawn. SetRoot
 * comes first, because it sets the times and drops the folder's series.
 */
#include "ui/actions/THistoryPlot.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "core/History.h"
#include "core/SizeLabel.h"
#include "ui/base/BytesText.h"
#include "ui/base/Contrast.h"

namespace varnelok {

namespace {

const QColor RootColour(40, 90, 180);
const QColor FolderColour(220, 110, 20);
constexpr int Margin = 8;
// Room for the size labels, which are right-aligned and end 6 pixels before the plot.
constexpr int LeftAxis = 80;

QString Label(int64_t bytes) { return SizeText(bytes); }

}  // namespace

THistoryPlot::THistoryPlot(QWidget* parent) : QWidget(parent) {
  setMinimumHeight(160);
  setMouseTracking(false);
}

void THistoryPlot::SetRoot(std::vector<int64_t> times, std::vector<int64_t> totals, const QString& name) {
  Times = std::move(times);
  Root = std::move(totals);
  RootName = name;
  Folder.clear();
  update();
}

void THistoryPlot::SetFolder(std::vector<int64_t> totals, const QString& name) {
  Folder = std::move(totals);
  FolderName = name;
  update();
}

// An index outside the series is ignored, as when SetRoot has cleared it.
void THistoryPlot::SetFolderTotal(size_t index, int64_t total) {
  if (index >= Folder.size()) return;
  Folder[index] = total;
  update();
}

void THistoryPlot::SetSelected(int index) {
  Current = index;
  update();
}

// At 640 by 220 this is 552 by 172 from (80, 24), which leaves 24 pixels above for the names and
// 24 below for the dates. The minimum of 1 keeps a tiny widget from a negative size.
QRectF THistoryPlot::Area() const {
  return QRectF(LeftAxis, Margin + 16, std::max(1, width() - LeftAxis - Margin), std::max(1, height() - 2 * Margin - 32));
}

// Points are spaced by time, not by count: times 0, 10, 40 on a width of 552 from 80 put the
// second at 80 + 552 * 10 / 40 = 218. One scan, or scans all at one time, go in the middle, which
// also avoids dividing by zero.
double THistoryPlot::XOf(size_t index) const {
  const QRectF area = Area();
  if (Times.size() < 2 || Times.back() == Times.front()) return area.center().x();
  return area.left() + area.width() * double(Times[index] - Times.front()) / double(Times.back() - Times.front());
}

// Distance has no limit, so -1 means there are no scans at all. On a tie the earlier scan wins.
int THistoryPlot::ScanAt(int x) const {
  int best = -1;
  double distance = 1e300;
  for (size_t i = 0; i < Times.size(); ++i) {
    const double d = std::abs(XOf(i) - x);
    if (d < distance) distance = d, best = int(i);
  }
  return best;
}

void THistoryPlot::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().base());
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF area = Area();
  p.setPen(palette().mid().color());
  p.drawRect(area);
  // The labels below read the first and last time, which an empty list lacks.
  if (Times.empty()) return;
  // Starts at 1 so that totals of 0 do not divide by zero; unknown totals are negative and cannot
  // raise it.
  int64_t top = 1;
  for (const int64_t v : Root) top = std::max(top, v);
  for (const int64_t v : Folder) top = std::max(top, v);
  // Pixels count downwards: with top 200, height 172 and bottom 196, a total of 50 lies at 196 -
  // 43 = 153.
  const auto yOf = [&](int64_t v) { return area.bottom() - area.height() * double(v) / double(top); };

  p.setPen(palette().text().color());
  p.drawText(QRectF(0, area.top() - 6, LeftAxis - 6, 14), Qt::AlignRight, Label(top));
  p.drawText(QRectF(0, area.bottom() - 8, LeftAxis - 6, 14), Qt::AlignRight, "0");
  const QString first = QString::fromStdString(LocalMinute(Times.front()));
  const QString last = QString::fromStdString(LocalMinute(Times.back()));
  p.drawText(QRectF(area.left(), area.bottom() + 2, area.width(), 14), Qt::AlignLeft, first);
  if (Times.size() > 1) p.drawText(QRectF(area.left(), area.bottom() + 2, area.width(), 14), Qt::AlignRight, last);

  const auto series = [&](const std::vector<int64_t>& values, const QColor& colour) {
    QPainterPath path;
    bool started = false;
    for (size_t i = 0; i < values.size() && i < Times.size(); ++i) {
      // Unknown totals are skipped without breaking the line: 5, -1, 9 joins the first point to
      // the third.
      if (values[i] < 0) continue;
      const QPointF at(XOf(i), yOf(values[i]));
      if (started) path.lineTo(at);
      else path.moveTo(at), started = true;
    }
    p.setPen(QPen(colour, 2));
    // With a brush set, drawPath would fill the shape under the line.
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setBrush(colour);
    // The dots also make a lone known point visible, for which the path has no line.
    for (size_t i = 0; i < values.size() && i < Times.size(); ++i) {
      if (values[i] >= 0) p.drawEllipse(QPointF(XOf(i), yOf(values[i])), 2.5, 2.5);
    }
  };
  // The series keep their colours on a light background and stay readable on a dark one.
  const QColor rootColour = OnBackground(RootColour, palette().color(QPalette::Base));
  const QColor folderColour = OnBackground(FolderColour, palette().color(QPalette::Base));
  series(Root, rootColour);
  if (!Folder.empty()) series(Folder, folderColour);
  // The selection outlives SetRoot, so it is checked against the present times.
  if (Current >= 0 && size_t(Current) < Times.size()) {
    p.setPen(QPen(palette().highlight().color(), 1, Qt::DashLine));
    p.drawLine(QPointF(XOf(size_t(Current)), area.top()), QPointF(XOf(size_t(Current)), area.bottom()));
  }
  // The names, in the colours of their lines, serve as the legend.
  p.setPen(rootColour);
  p.drawText(QPointF(area.left(), Margin + 10), RootName);
  if (!Folder.empty()) {
    p.setPen(folderColour);
    p.drawText(QPointF(area.left() + area.width() / 2, Margin + 10), FolderName);
  }
}

void THistoryPlot::mousePressEvent(QMouseEvent* event) {
  const int index = ScanAt(int(event->position().x()));
  if (index < 0) return;
  SetSelected(index);
  emit ScanClicked(index);
}

}  // namespace varnelok
