#include "ui/base/Contrast.h"

#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <cmath>

namespace varnelok {

namespace {

double Channel(double value) {
  return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& colour) {
  const QColor rgb = colour.toRgb();
  return 0.2126 * Channel(rgb.redF()) + 0.7152 * Channel(rgb.greenF()) + 0.0722 * Channel(rgb.blueF());
}

QColor Mixed(const QColor& from, const QColor& to, double share) {
  const auto mix = [share](float a, float b) { return static_cast<float>(a + (b - a) * share); };
  QColor out;
  out.setRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()), mix(from.blueF(), to.blueF()));
  return out;
}

// colour moved toward target in steps of a twentieth until it stands out from background
// by least; target itself when no step does.
QColor Toward(const QColor& colour, const QColor& target, const QColor& background, double least) {
  for (int step = 1; step < 20; ++step) {
    const QColor mixed = Mixed(colour, target, step / 20.0);
    if (ContrastRatio(mixed, background) >= least) return mixed;
  }
  return target;
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor Readable(const QColor& colour, const QColor& background, double least) {
  if (ContrastRatio(colour, background) >= least) return colour;
  const QColor extreme = ContrastRatio(Qt::white, background) >= ContrastRatio(Qt::black, background) ? QColor(Qt::white)
                                                                                                       : QColor(Qt::black);
  return Toward(colour, extreme, background, least);
}

QColor OnBackground(const QColor& colour, const QColor& background, double least) {
  return Luminance(background) < 0.18 ? Readable(colour, background, least) : colour;
}

QColor BarColour(const QPalette& palette) {
  const QColor bar = palette.color(QPalette::Highlight).lighter(140);
  const QColor text = palette.color(QPalette::Text);
  constexpr double BarContrast = 7.0;
  if (ContrastRatio(bar, text) >= BarContrast) return bar;
  // The text is the palette's: the bar gives way, toward the background the text is made for.
  return Toward(bar, palette.color(QPalette::Base), text, BarContrast);
}

void DrawBarText(QPainter& painter, const QPalette& palette, bool selected, const QRect& bar, const QRect& rect, int flags,
                 const QString& text) {
  const QColor onBar = palette.color(QPalette::Text);
  QColor beside = onBar;
  const QColor highlight = palette.color(QPalette::Highlight);
  if (selected && ContrastRatio(palette.color(QPalette::HighlightedText), highlight) > ContrastRatio(onBar, highlight)) {
    beside = palette.color(QPalette::HighlightedText);
  }
  painter.save();
  if (beside != onBar) {
    painter.setClipRegion(QRegion(rect.united(bar)).subtracted(QRegion(bar)), Qt::IntersectClip);
    painter.setPen(beside);
    painter.drawText(rect, flags, text);
    painter.restore();
    painter.save();
    painter.setClipRect(bar, Qt::IntersectClip);
  }
  painter.setPen(onBar);
  painter.drawText(rect, flags, text);
  painter.restore();
}

}  // namespace varnelok
