#pragma once
// The pieces the on-screen documents (order invoice, goods receipt) share: the page card, the
// small upper-case caption, the right-aligned meta line, the totals row and the items table, which
// paints its rows (no widget per line: a receipt may hold hundreds).
#include <QColor>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QSizeF>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

#include <vector>

#include "shared/receipt/document_values.h"

namespace tavoro {

class DocumentPageParts {
 public:
  // A wrapped, selectable plain text of `px` pixels and `weight`.
  static QLabel* text(const QString& text, double px, int weight, const QColor& color, QWidget* parent = nullptr);
  // The word upper-cased, 10 px, weight 700, letter spacing 1.1, secondary colour.
  static QLabel* caption(const QString& text, QWidget* parent = nullptr);
  // "label: value", 12 px, right-aligned, secondary colour.
  static QLabel* metaLine(const DocumentMetaLine& line, QWidget* parent = nullptr);
  // The meta lines stacked 2 px apart at the top of the heading's right side.
  static QVBoxLayout* metaColumn(const std::vector<DocumentMetaLine>& lines, QWidget* parent);
  // Label left (12 px), value right (12.5 px, or 17 px on the strong row).
  static QWidget* totalsRow(const DocumentTotalsRow& row, QWidget* parent = nullptr);
  // The totals block: 280 px wide, at the right edge.
  static QWidget* totalsBlock(const std::vector<DocumentTotalsRow>& rows, QWidget* parent = nullptr);
  // A caption over a value (13.5 px, weight 600), aligned to the start or the end.
  static QWidget* party(const QString& caption, const QString& value, bool alignEnd, QWidget* parent = nullptr);
  // A 1 px rule in the border colour.
  static QWidget* rule(QWidget* parent = nullptr);
  // The surface card: 1 px border, radius 14, inner space 32/28/32/32.
  static QFrame* card(QWidget* content, QWidget* parent = nullptr);
};

// The items table: a header of upper-cased column words and one painted row per line, a rule
// along each row's top. Its height follows its width. The rows' heights are measured once per
// width (layouts ask again and again), each text laid out again at a width only where it may wrap
// there, and a paint draws only the rows in the exposed part.
class DocumentItemsTable : public QWidget {
  Q_OBJECT
 public:
  struct Column {
    QString title;
    int width = 0;  // 0: takes the free width
  };
  struct Row {
    QString name;
    QString detail;   // second line under the name (11 px, secondary); may be empty
    QString notes;    // third line (11 px, secondary); may be empty
    std::vector<QString> cells;  // one per fixed column
    std::vector<bool> secondaryCells;
    bool returned = false;  // struck-through secondary name, "RETURNED" pill, secondary figures
    bool nameElided = false;  // at most 2 lines, cut with an ellipsis
  };

  DocumentItemsTable(std::vector<Column> columns, std::vector<Row> rows, QString emptyText,
                     QWidget* parent = nullptr);

  const std::vector<Row>& rows() const { return _rows; }
  // What shows in place of the rows when there are none.
  const QString& emptyText() const { return _emptyText; }
  // Where the row's cells are drawn (for tests and for accessibility).
  QRect rowRect(int row) const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // A row's name and notes on their own lines (no wrapping).
  struct Unwrapped {
    QSizeF name;
    QSizeF notes;
  };

  int _headerHeight() const;
  int _rowHeight(const Row& row, const Unwrapped& unwrapped, int nameWidth) const;
  // Every row's height at `nameWidth`, kept for the last few widths asked for.
  const std::vector<int>& _rowHeights(int nameWidth) const;
  int _nameWidth(int width) const;

  struct MeasuredHeights {
    int nameWidth = 0;
    QFont font;  // the name font they were measured with: a new font or resolution measures again
    std::vector<int> heights;
  };

  std::vector<Column> _columns;
  std::vector<Row> _rows;
  QString _emptyText;
  mutable std::vector<Unwrapped> _unwrapped;
  mutable QFont _unwrappedFont;
  mutable std::vector<MeasuredHeights> _measured;
};

}  // namespace tavoro
