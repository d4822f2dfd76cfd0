#include "forms/gridtext.h"

#include <QFontMetrics>
#include <algorithm>

#include "core/sysutils.h"
#include "forms/shorttext.h"

namespace {

bool NeedsQuotes(std::string_view text) {
  return text.find_first_of("\t\r\n") != std::string_view::npos ||
         (!text.empty() && text.front() == '"');
}

void AppendCell(std::string& out, std::string_view text) {
  if (!NeedsQuotes(text)) {
    out.append(text);
    return;
  }
  out += '"';
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

std::string TabSeparated(const GridCells& cells, int64_t firstCol, int64_t firstRow,
                         int64_t lastCol, int64_t lastRow) {
  const GridCells::Extent written = cells.WrittenExtent();
  lastCol = std::min(lastCol, written.cols - 1);
  lastRow = std::min(lastRow, written.rows - 1);
  if (lastCol < firstCol || lastRow < firstRow) return {};
  const int64_t cols = lastCol - firstCol + 1;
  const int64_t rows = lastRow - firstRow + 1;
  if (rows > kMaxCopiedCells / cols) {
    throw Exception("Слишком много ячеек для копирования: можно не больше " +
                    std::to_string(kMaxCopiedCells));
  }
  std::string out;
  for (int64_t row = firstRow; row <= lastRow; ++row) {
    if (row > firstRow) out += '\n';
    for (int64_t col = firstCol; col <= lastCol; ++col) {
      if (col > firstCol) out += '\t';
      AppendCell(out, cells.Get(static_cast<int32_t>(col), static_cast<int32_t>(row)));
    }
  }
  return out;
}

int TextWidth(std::string_view text, const QFontMetrics& metrics, int limit) {
  const std::string_view measured = LeadingCharacters(text, static_cast<size_t>(limit) + 1);
  return metrics.horizontalAdvance(ToQString(measured));
}

int WidestTextWidth(const GridCells& cells, int32_t col, const QFontMetrics& metrics, int limit) {
  // No character is wider than the font's widest, and none takes less than one byte: a text of
  // few bytes cannot beat a wide one already found.
  const int64_t widestCharacter = std::max(metrics.maxWidth(), 1);
  int widest = 0;
  cells.ForEachInColumn(col, [&](int32_t, std::string_view text) {
    if (widest > limit || static_cast<int64_t>(text.size()) * widestCharacter <= widest) return;
    widest = std::max(widest, TextWidth(text, metrics, limit));
  });
  return std::min(widest, limit);
}

QString CellToolTip(std::string_view text) {
  const std::string shown = ShortenedMessage(text);
  return QStringLiteral("<p style=\"white-space:pre-wrap\">") + ToQString(shown).toHtmlEscaped() +
         QStringLiteral("</p>");
}
