#pragma once
// Paints the reference-data cards of the phone set-up lists from the model's `cardRole` (a
// `SetupItemCardOptions`), the look of `SetupItemCard` without a widget per row:
//
//   ┌──────────────────────────────────────────────┐  inset 16 at the sides, 8 above each card;
//   │ [tile] title (2 lines)  [status] [badge]  🗑 ⋮ │  padding 14 left, 12 above and below;
//   │  40    subtitle (2 lines, muted)              │  tile 40 on a 10 % accent fill;
//   │        🕒 Added 3 Jan 2026                    │  the buttons 32 square, centred.
//   └──────────────────────────────────────────────┘
//
// A press and a release in the same zone of the same row, without a drag between them, is a
// click: `zoneClicked` with "remove", "menu" or "" (the card's body).
#include <QPersistentModelIndex>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QVariantMap>

#include <optional>

#include "screens/admin/settings/product_setup/widgets/setup_item_card.h"
#include "shared/lists/paginated_list_model.h"

namespace tavoro {

// Where the parts of one card go, in the coordinates of the row's rect.
struct SetupCardLayout {
  static constexpr int insetX = 16;
  static constexpr int insetTop = 8;
  static constexpr int paddingLeft = 14;
  static constexpr int paddingY = 12;
  static constexpr int tileSide = 40;
  static constexpr int buttonSide = 32;
  static constexpr int radius = 14;

  QRect card;
  QRect tile;
  QRect title;
  QStringList titleLines;
  std::optional<QRect> status;
  std::optional<QRect> badge;
  std::optional<QRect> subtitle;
  QStringList subtitleLines;
  std::optional<QRect> stamp;
  QString stampText;
  std::optional<QRect> remove;
  std::optional<QRect> menu;
  // The narrowest card that still shows every part (a short title keeps up to 64 px).
  int minimumWidth = 0;
  // The row's height: the card and the gap above it.
  int rowHeight = 0;

  // The card of `options` laid out in a row `width` wide.
  static SetupCardLayout of(const SetupItemCardOptions& options, int width, const QFont& base);
  // The zone of a point of the row: "remove", "menu", "" for the card, none outside it.
  std::optional<QString> zoneAt(QPoint point) const;
  // The button zones, for the end-to-end driver ("remove", "menu").
  QVariantMap zones() const;
};

class SetupCardDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  // The role of a row's `SetupItemCardOptions`.
  static constexpr int cardRole = ListRoles::firstListRole;

  using QStyledItemDelegate::QStyledItemDelegate;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;

  static SetupItemCardOptions optionsOf(const QModelIndex& index);

 signals:
  void zoneClicked(int row, const QString& zone);

 private:
  QPersistentModelIndex _pressed;
  QString _pressedZone;
  QPoint _pressedAt;
};

}  // namespace tavoro
