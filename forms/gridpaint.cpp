#include "forms/gridpaint.h"

#include <algorithm>

#include "forms/gridview.h"
#include "forms/shorttext.h"

// A cell and the grid lines to its right and below it. Fixed cells look like buttons.
void PaintGridCell(QPainter& painter, const GridView& view, const QRect& rect, int32_t col,
                   int32_t row) {
  const QPalette& pal = view.palette();
  const bool fixed = col < view.fixedCols() || row < view.fixedRows();
  // The current cell is highlighted while the grid is not focused; when it is, it shows a focus
  // frame instead, as read-only tables do.
  const bool current = col == view.currentCol() && row == view.currentRow();
  const bool focused = current && view.hasFocus();
  const bool highlighted = !fixed && !focused && view.isSelected(col, row);

  painter.setPen(pal.color(fixed ? QPalette::Shadow : QPalette::Midlight));
  painter.drawLine(rect.right() + 1, rect.top(), rect.right() + 1, rect.bottom() + 1);
  painter.drawLine(rect.left(), rect.bottom() + 1, rect.right() + 1, rect.bottom() + 1);
  painter.fillRect(rect, pal.color(fixed         ? QPalette::Button
                                   : highlighted ? QPalette::Highlight
                                                 : QPalette::Base));
  if (fixed && !rect.isEmpty()) {
    painter.setPen(pal.color(QPalette::Light));
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    painter.setPen(pal.color(QPalette::Mid));
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
  }

  const std::string_view text = view.cells().Get(col, row);
  if (!text.empty()) {
    painter.setPen(pal.color(fixed         ? QPalette::ButtonText
                             : highlighted ? QPalette::HighlightedText
                                           : QPalette::Text));
    const QRect textRect = rect.adjusted(GridView::kTextMargin, GridView::kTextMargin, 0, 0);
    // Every character shown takes at least a pixel: no more than the visible width in pixels can
    // show, and only those are laid out, however long the cell's text (up to a data file's line).
    const int shownWidth = std::min(textRect.width(), view.viewport()->width() - textRect.left());
    const std::string_view shown = LeadingCharacters(text, std::max(0, shownWidth));
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size())));
  }

  // Drawn by hand: some styles draw focus frames only after keyboard navigation, and the current
  // cell must show however the grid got the focus.
  if (focused && rect.width() > 2 && rect.height() > 2) {
    painter.setPen(QPen(pal.color(QPalette::Text), 1, Qt::DotLine));
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
  }
}
