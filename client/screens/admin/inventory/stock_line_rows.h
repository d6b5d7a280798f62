#pragma once
// The phone rows of the stock operation pages: one painted row per line (a 38 px picture, the
// label on up to two lines, the SKU, an optional detail line, a bold text at the end), a divider
// above every row but the first. A press-drag from the end towards the start past a third of the
// width removes the row (`removeRequested`); a click asks for the row (`tapped`). The automation
// identifier of a row is its key prefix + the line key.
#include <QAbstractListModel>
#include <QColor>
#include <QListView>
#include <QString>

namespace tavoro {

struct StockLineRow {
  QString key;
  QString title;
  QString sku;
  QString thumbnailUrl;
  QString detail;       // e.g. "System 7  ·  Counted 9"; empty: none
  QString trailing;
  QColor trailingColor;  // invalid: the text colour
};

class StockLineRowModel : public QAbstractListModel {
  Q_OBJECT
 public:
  enum Role { keyRole = Qt::UserRole + 1, skuRole, thumbnailRole, detailRole, trailingRole, trailingColorRole };

  StockLineRowModel(QString automationPrefix, QObject* parent = nullptr);
  void setRows(QList<StockLineRow> rows);
  const QList<StockLineRow>& rows() const { return _rows; }
  int rowOfKey(const QString& key) const;
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  QString _prefix;
  QList<StockLineRow> _rows;
};

class StockLineRowList : public QListView {
  Q_OBJECT
 public:
  static constexpr int rowHeight = 68;
  static constexpr double removeShare = 0.33;

  StockLineRowList(const QString& automationPrefix, QWidget* parent = nullptr);
  StockLineRowModel* rowModel() const { return _model; }
  qreal swipeOffset(const QString& key) const { return key == _swipeKey ? _swipeOffset : 0.0; }
  // Sizes the list to all its rows (the page scrolls, not the list).
  void fitRows();

 signals:
  void removeRequested(const QString& key);
  void tapped(const QString& key);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  StockLineRowModel* _model;
  QString _pressKey;
  QPoint _pressPos;
  bool _swiping = false;
  QString _swipeKey;
  qreal _swipeOffset = 0;
};

}  // namespace tavoro
