// Paints the store picker's tiles: a rounded card with the store avatar, the store's name over
// its address, and a chevron (or, on the store being entered, a spinning ring). No widget per
// row: the list view asks this delegate to paint what the model says.
#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QPixmap>
#include <QStyledItemDelegate>

namespace tavoro {

class StoreTileDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  // The tile's height and the gap below every tile but the last.
  static int tileHeight();
  static constexpr int gap = 8;
  // The height the list needs for `rows` tiles.
  static int listHeight(int rows);

  explicit StoreTileDelegate(QObject* parent = nullptr);

  // The angle (degrees) of the entering ring; the page turns it while a store is entered.
  void setSpinAngle(int degrees) { _spinAngle = degrees; }
  // The theme or the accent changed: colours and icons are taken again.
  void refreshColours();

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  // The tile's own rect inside a row's rect (the row's rect holds the gap below it).
  static QRect tileRect(const QRect& rowRect, const QModelIndex& index);

 private:
  struct Palette {
    QColor surface, border, primary, avatarFill, name, subtitle;
  };
  const QPixmap& _icon(int which, qreal ratio) const;

  Palette _colours;
  QFont _nameFont;
  QFont _subtitleFont;
  QFontMetrics _nameMetrics;
  QFontMetrics _subtitleMetrics;
  int _spinAngle = 0;
  // Icons painted once per device ratio: the store glyph and the chevron.
  mutable QHash<quint64, QPixmap> _icons;
};

}  // namespace tavoro
