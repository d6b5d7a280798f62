// The lines of a read-only record as painted tiles: a list model of tiles (each a column of texts
// with their own size, weight, colour and line limit, an optional text at the end of the last
// line, an optional trailing text at the right) and a list view that paints them and takes the
// height of all its rows, so the page around it scrolls, not the list. Rows are divided by a
// 1 px line, or framed as panels or rounded cards with a gap between them.
//
// A row's automation identifier is the tile's id (`identifierRole`, ListRoles::automationId); its
// accessible name is its texts, in reading order;
// `textsRole` maps each text's name to what it shows; a text with an info icon gives the row an
// "info" zone (`zonesRole`, relative to the row), whose click the view reports.
#pragma once

#include <QAbstractListModel>
#include <QColor>
#include <QFont>
#include <QListView>
#include <QMargins>
#include <QStyledItemDelegate>

#include <optional>

#include "shared/lists/paginated_list_model.h"

namespace tavoro {

// A part of a text in its own colour and weight.
struct LineTileRun {
  QString text;
  QColor color;                         // invalid: the text's colour
  std::optional<QFont::Weight> weight;  // none: the text's weight
};

struct LineTileText {
  QString name;             // what the text is, for `textsRole` ("stock_count_item_counted")
  QString text;             // shown unless `runs` are given
  QList<LineTileRun> runs;  // one line of runs instead of `text`
  int pixelSize = 13;
  QFont::Weight weight = QFont::Normal;
  QColor color;      // invalid: the view's text colour
  int maxLines = 1;  // wrapped over at most this many lines, the last one elided; 0: no limit
  int lineHeight = 0;  // 0: the font's height
  bool info = false;   // an info icon beside the text

  // The text as shown, the runs joined.
  QString shown() const;
};

struct LineTile {
  QString id;
  QList<LineTileText> texts;            // the column, top to bottom
  std::optional<LineTileText> end;      // at the right end of the column's last line
  std::optional<LineTileText> trailing; // at the right of the whole column
  bool trailingTop = false;             // at the column's top instead of its middle
};

// A tile's texts measured on one line (the column's texts in order, the end and the trailing
// text; 0 for one it lacks): they hold at every width, so a new width only wraps what no longer
// fits.
struct LineTileAdvances {
  QList<int> texts;
  int end = 0;
  int trailing = 0;
};

enum class LineTileFrame {
  divided,  // a 1 px line between two rows
  panel,    // each tile in the style's panel frame
  rounded,  // each tile on a rounded surface with a border
};

struct LineTileStyle {
  LineTileFrame frame = LineTileFrame::divided;
  QMargins padding{16, 10, 16, 10};
  int textSpacing = 2;       // between two texts of the column
  int endSpacing = 6;        // before the end text
  int trailingSpacing = 12;  // before the trailing text
  int gap = 0;               // under every tile but the last
  int radius = 12;           // rounded
  QColor background;         // rounded; invalid: none
  QColor border;             // rounded and divided; invalid: the kit's border colour
};

class LineTileModel : public QAbstractListModel {
  Q_OBJECT
 public:
  enum Role { identifierRole = ListRoles::automationId, textsRole = ListRoles::firstListRole, zonesRole };

  explicit LineTileModel(LineTileStyle style, QObject* parent = nullptr);

  void setTiles(QList<LineTile> tiles);
  const QList<LineTile>& tiles() const { return _tiles; }
  const LineTileStyle& style() const { return _style; }
  // The shown texts named `name`, row by row (rows without one add nothing).
  QStringList textsNamed(const QString& name) const;
  // The rows' width and font, which place the zones.
  void setLayoutBasis(int width, const QFont& font);
  // The row's height at `width` (`LineTileDelegate::rowHeight`), kept for the last few widths:
  // a layout asks for every row's height, often at the same widths again.
  int rowHeight(int row, int width, const QFont& font) const;
  // The row's texts measured on one line in `font`, kept until the tiles or the font change.
  const LineTileAdvances& advances(int row, const QFont& font) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  LineTileStyle _style;
  QList<LineTile> _tiles;
  int _width = 0;
  QFont _font;
  struct KeptHeights {
    int width = 0;
    QFont font;
    QList<int> heights;  // -1: not measured yet
  };
  mutable QList<KeptHeights> _heights;  // the last asked first
  mutable QFont _advancesFont;
  mutable QList<std::optional<LineTileAdvances>> _advances;
};

class LineTileDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  static constexpr int infoSize = 18;
  static constexpr int infoGap = 6;

  explicit LineTileDelegate(QObject* parent = nullptr) : QStyledItemDelegate(parent) {}

  // The row's height at `width`: the tile, the divider above it and the gap under it.
  static int rowHeight(const LineTile& tile, const LineTileStyle& style, int row, int rows, int width,
                       const QFont& base);
  // The info icon's rect within the row, or an empty rect without one.
  static QRect infoRect(const LineTile& tile, const LineTileStyle& style, int row, int width, const QFont& base);

  // The texts as painted at `width` (the column's, then the end and the trailing text), each
  // text's lines joined by "\n": what a cut or an ellipsis leaves of them.
  static QStringList paintedTexts(const LineTile& tile, const LineTileStyle& style, int width, const QFont& base);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// The tiles in a see-through, unselectable list view as tall as its rows.
class LineTileListView : public QListView {
  Q_OBJECT
 public:
  explicit LineTileListView(LineTileStyle style, QWidget* parent = nullptr);

  LineTileModel* tileModel() const { return _model; }
  // A hidden framed panel whose style paints the panel frames (null unless framed as panels).
  QFrame* panelFrame() const { return _panel; }
  void setTiles(QList<LineTile> tiles);
  // The height of all rows at the current width.
  int rowsHeight() const;

 signals:
  // A click on the info icon of `row`.
  void infoClicked(int row);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  // The pointing hand over an info icon.
  void mouseMoveEvent(QMouseEvent* event) override;
  // "Details" as the info icon's tool tip.
  bool viewportEvent(QEvent* event) override;

 private:
  void _fit();
  bool _onInfo(const QPoint& point, int* row = nullptr) const;

  LineTileModel* _model;
  QFrame* _panel = nullptr;
};

}  // namespace tavoro
