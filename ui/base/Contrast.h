#pragma once

#include <QColor>
#include <QPalette>
#include <QRect>
#include <QString>

class QPainter;

namespace varnelok {

// The contrast of two colours as WCAG 2 defines it, from 1 (alike) to 21 (black on white).
double ContrastRatio(const QColor& a, const QColor& b);

// The least contrast WCAG AA asks of text, and of lines and marks that carry meaning.
constexpr double TextContrast = 4.5;
constexpr double MarkContrast = 3.0;

// colour when it stands out from background by least; otherwise colour moved toward
// black or white (whichever stands out more) just as far as it takes.
QColor Readable(const QColor& colour, const QColor& background, double least = TextContrast);

// A colour of our own (a series of a plot, a frame) as it is on a light background; on a
// dark one, Readable against it, so that a dark theme keeps it visible.
QColor OnBackground(const QColor& colour, const QColor& background, double least = TextContrast);

// The fill of a bar that text in the palette's Text colour is written on: the highlight,
// lightened, moved toward the palette's Base where the text would not stand out from it by
// 7:1 (so that the thin strokes of small anti-aliased figures still reach 4.5:1).
QColor BarColour(const QPalette& palette);

// Writes text in rect (with Qt::AlignmentFlag flags) over a bar that fills bar, on a row
// that may be selected: in the palette's Text where it stands on the bar, and beside the
// bar in Text or, on a selected row, in HighlightedText where that stands out more from the
// highlight.
void DrawBarText(QPainter& painter, const QPalette& palette, bool selected, const QRect& bar, const QRect& rect, int flags,
                 const QString& text);

}  // namespace varnelok
