#pragma once
// What the painted card lists of a customer's tabs (orders, subscriptions, check-ins) share: the
// card's frame in its row, its list model over a paged list with placeholder rows, and its
// delegate's press, tap, keys, hover, focus ring and shimmer.
//
// - The frame: a rounded, bordered card 16 × 6 inside its row; the rounded card is the tap target;
//   a hover or pressed tint over it; on request the light theme's soft shadow under it, painted
//   within the row's bottom margin (a row paints only its own rect).
// - `CustomerCardListModel<T, Card>` follows a `PaginatedListController<T>` row by row (a page
//   appended inserts its rows, anything else resets), or shows `setPlaceholders(n)` rows of
//   `Card::placeholderCard()` in their place. A record row answers `<prefix>card_<id>` as its
//   automation id and its card's `accessibleText()`; placeholder rows (`<prefix>placeholder_<i>`,
//   "Loading") are neither enabled nor tapped.
// - `CustomerCardItem<Item, Card, Colors>` is what every card painter has (its types, metrics, tap
//   target and skeleton rows).
// - `CustomerCardListDelegate<T, Item>` paints the rows through `Item` (its static
//   `paint`, `paintPlaceholder` and `rowHeight`, and its `Card` and `Colors` types) and runs the
//   tap action: a press and a release on the rounded card without a drag between them, or Enter,
//   Return or Space on the current card.
#include <QAbstractListModel>
#include <QPainter>
#include <QColor>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QRect>
#include <QSizeF>
#include <QStyledItemDelegate>

#include <functional>
#include <map>
#include <initializer_list>

#include "shared/constants/list_card_text.h"
#include "shared/lists/paginated_list_model.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/skeleton_placeholder.h"

class QListView;

namespace tavoro {

class SkeletonShimmer;

enum class CustomerCardInk { none, hovered, pressed };

namespace customer_card {

inline constexpr int marginX = 16;
inline constexpr int marginY = 6;
inline constexpr int radius = 14;

// The rounded card of a row: the row less its margins.
QRect surface(const QRect& row);
// Whether `point` lies on the row's card within its rounded corners.
bool hitsCard(const QRect& row, const QPoint& point);

struct Frame {
  QColor border;  // invalid: the theme's border
  QColor ink;     // the hover and pressed tint's colour
  bool shadow = false;  // the light theme's soft shadow (none on the dark theme)
};
// The card's shadow, surface and border (a cached picture per look), and the tint over it.
void paintFrame(QPainter& painter, const QRect& card, const Frame& frame, CustomerCardInk ink);

qreal devicePixelRatioOf(const QPainter& painter);
// Draws a cached picture at `topLeft` in bands that the raster engine paints on this thread.
void drawInBands(QPainter& painter, const QPoint& topLeft, const QPixmap& pixmap);
// The application font at a pixel size and weight.
QFont font(int pixels, QFont::Weight weight);
// A card's fonts (a struct made from the window size) for the list-card title of that window,
// made once per title size and weight.
template <typename Fonts>
const Fonts& fontsFor(QSizeF windowSize) {
  static std::map<int, Fonts> made;
  const int key = ListCardText::title(windowSize) * 1000 + int(ListCardText::titleWeight(windowSize));
  auto found = made.find(key);
  if (found == made.end()) found = made.emplace(key, Fonts(windowSize)).first;
  return found->second;
}
// The size of a regular status pill of `label`.
QSize pillSize(const QString& label);
// The size of the window a view is shown in (the list-card title size follows it).
QSizeF windowSizeOf(const QStyleOptionViewItem& option);

// The texts that are not empty, joined by commas (a card's accessible text).
QString joinTexts(std::initializer_list<QString> texts);

// A record's card marked as the loading skeleton's.
template <typename Card, typename Record>
Card placeholderOf(Card (*cardOf)(const Record&), const Record& record) {
  Card card = cardOf(record);
  card.placeholder = true;
  return card;
}

}  // namespace customer_card

// What every card painter has: its card and colour types, the frame's metrics and tap target, the
// painting of a card and of its placeholder, and the skeleton's rows. `Item` gives
// `layout(card, row, windowSize)` (a struct whose `card` is the rounded surface), `rowHeight(card,
// windowSize)`, `frame(colors)`, `paintContent(painter, card, layout, colors, windowSize)` (the
// texts and marks over the frame, antialiased) and `placeholderBones(card, layout, windowSize)`.
template <typename Item, typename CardData, typename CardColors>
class CustomerCardItem {
 public:
  using Card = CardData;
  using Colors = CardColors;
  using Ink = CustomerCardInk;

  static constexpr int marginX = customer_card::marginX;
  static constexpr int marginY = customer_card::marginY;
  static constexpr int radius = customer_card::radius;

  // Whether `point` lies on the card within its rounded corners.
  static bool hitsCard(const QRect& row, const QPoint& point) { return customer_card::hitsCard(row, point); }

  // `windowSize` picks the list-card title size (ListCardText).
  static void paint(QPainter& painter, const QRect& row, const Card& card, const Colors& colors, QSizeF windowSize,
                    Ink ink = Ink::none) {
    const auto at = Item::layout(card, row, windowSize);
    customer_card::paintFrame(painter, at.card, Item::frame(colors), ink);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    Item::paintContent(painter, card, at, colors, windowSize);
    painter.restore();
  }
  // The placeholder card: the frame with bones where the texts and marks are; `phase` (0..1)
  // places the shine across `sweep`.
  static void paintPlaceholder(QPainter& painter, const QRect& row, const Colors& colors, QSizeF windowSize,
                               qreal phase, const QRectF& sweep) {
    const Card card = Card::placeholderCard();
    const auto at = Item::layout(card, row, windowSize);
    customer_card::paintFrame(painter, at.card, Item::frame(colors), Ink::none);
    skeleton::paintBones(painter, Item::placeholderBones(card, at, windowSize), phase, sweep, kit::isDark());
  }
  // `count` placeholder cards from `top` down, for a paged list's skeleton.
  static void paintPlaceholders(QPainter& painter, int width, int top, int count, const Colors& colors,
                                QSizeF windowSize, qreal phase, const QRectF& sweep) {
    const int height = Item::rowHeight(Card::placeholderCard(), windowSize);
    for (int i = 0; i < count; ++i)
      Item::paintPlaceholder(painter, QRect(0, top + i * height, width, height), colors, windowSize, phase, sweep);
  }
};

// The rows of a paged list, or placeholder rows in their place (see above).
class CustomerCardListModelBase : public QAbstractListModel {
  Q_OBJECT
 public:
  enum Roles {
    cardRole = ListRoles::firstListRole,  // the row's card data
  };

  // Shows `count` placeholder rows in place of the records; 0 shows the records again.
  void setPlaceholders(int count);
  int placeholders() const { return _placeholders; }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QHash<int, QByteArray> roleNames() const override;

 protected:
  // `prefix` starts the rows' automation ids ("customer_order_").
  CustomerCardListModelBase(PaginatedListControllerBase* list, QString prefix, QObject* parent);

  // Whether `row` shows a record of the list now.
  bool isRecordRow(int row) const;
  // The cards kept for `row` (all rows for -1) no longer hold.
  virtual void forgetCards(int row) = 0;
  virtual QVariant placeholderCardValue() const = 0;
  // A record row's card, texts and id; `role` is never a placeholder's.
  virtual QVariant recordData(int row, int role) const = 0;
  const QString& prefix() const { return _prefix; }

 private:
  void _reset();

  QPointer<PaginatedListControllerBase> _list;
  QString _prefix;
  int _placeholders = 0;
  int _count = 0;
};

template <typename T, typename Card>
class CustomerCardListModel : public CustomerCardListModelBase {
 public:
  using CardOf = Card (*)(const T&);
  using TextOf = QString (*)(const T&);

  // `card` makes a record's card; `display` the text keyboard search matches.
  CustomerCardListModel(PaginatedListController<T>* list, QString prefix, CardOf card, TextOf display,
                        QObject* parent)
      : CustomerCardListModelBase(list, std::move(prefix), parent), _records(list), _card(card), _display(display) {}

  // The record of a row; null for a placeholder or outside the list.
  const T* recordAt(int row) const {
    return isRecordRow(row) && _records ? &_records->items().at(row) : nullptr;
  }

 protected:
  QVariant placeholderCardValue() const override { return QVariant::fromValue(Card::placeholderCard()); }
  void forgetCards(int row) override {
    if (row < 0) _cards.clear();
    else _cards.remove(row);
  }
  QVariant recordData(int row, int role) const override {
    const T* record = recordAt(row);
    if (!record) return {};
    switch (role) {
      case cardRole: return QVariant::fromValue(cardAt(row, *record));
      case Qt::DisplayRole: return _display(*record);
      case Qt::AccessibleTextRole: return cardAt(row, *record).accessibleText();
      case ListRoles::automationId: return prefix() + QStringLiteral("card_") + record->id.toText();
      default: return {};
    }
  }

 private:
  // A row's card is made once (its dates and times are formatted in company time), not on every
  // paint.
  const Card& cardAt(int row, const T& record) const {
    auto found = _cards.find(row);
    if (found == _cards.end()) found = _cards.insert(row, _card(record));
    return *found;
  }

  QPointer<PaginatedListController<T>> _records;
  CardOf _card;
  TextOf _display;
  mutable QHash<int, Card> _cards;
};

// The delegate's press, tap, keys, hover, focus ring and shimmer; the painting is the card's.
class CustomerCardListDelegateBase : public QStyledItemDelegate {
  Q_OBJECT
 public:
  // Off for a view that activates its rows itself (its click hands `activate` the row).
  void setHandlesClicks(bool handles) { _handlesClicks = handles; }
  // The shine of the placeholder rows; none paints them still.
  void setShimmer(SkeletonShimmer* shimmer);

  // Runs the tap action for a record row; false for a placeholder, a row without a record or
  // without an action.
  virtual bool activate(const QModelIndex& index) const = 0;

  // A plain list of these cards: this delegate, the painted list's set-up with hover and the
  // pointer cursor over record rows, Enter / Return / Space tapping the current card, the focus
  // ring on the card, and the placeholders' shine repainting the viewport.
  void setUpView(QListView* view);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

 protected:
  using QStyledItemDelegate::QStyledItemDelegate;

  virtual void paintCard(QPainter& painter, const QRect& row, const QModelIndex& index, QSizeF windowSize,
                         CustomerCardInk ink) const = 0;
  virtual void paintPlaceholderCard(QPainter& painter, const QRect& row, QSizeF windowSize, qreal phase,
                                    const QRectF& sweep) const = 0;
  virtual int cardHeight(const QModelIndex& index, QSizeF windowSize) const = 0;

 private:
  bool _handlesClicks = true;
  QPointer<SkeletonShimmer> _shimmer;
  QPersistentModelIndex _pressed;
  QPoint _pressAt;
};

template <typename T, typename Item>
class CustomerCardListDelegate : public CustomerCardListDelegateBase {
 public:
  using Colors = typename Item::Colors;
  using Card = typename Item::Card;
  using Model = CustomerCardListModel<T, Card>;

  explicit CustomerCardListDelegate(Colors colors, QObject* parent = nullptr)
      : CustomerCardListDelegateBase(parent), _colors(std::move(colors)) {}

  void setColors(const Colors& colors) { _colors = colors; }
  const Colors& colors() const { return _colors; }
  // What a tap on a record's card does; none for placeholders.
  void setOnTap(std::function<void(const T&)> onTap) { _onTap = std::move(onTap); }

  bool activate(const QModelIndex& index) const override {
    const auto* model = dynamic_cast<const Model*>(index.model());
    const T* record = model ? model->recordAt(index.row()) : nullptr;
    if (!record || !_onTap) return false;
    _onTap(*record);
    return true;
  }

 protected:
  void paintCard(QPainter& painter, const QRect& row, const QModelIndex& index, QSizeF windowSize,
                 CustomerCardInk ink) const override {
    Item::paint(painter, row, index.data(CustomerCardListModelBase::cardRole).value<Card>(), _colors, windowSize, ink);
  }
  void paintPlaceholderCard(QPainter& painter, const QRect& row, QSizeF windowSize, qreal phase,
                            const QRectF& sweep) const override {
    Item::paintPlaceholder(painter, row, _colors, windowSize, phase, sweep);
  }
  int cardHeight(const QModelIndex& index, QSizeF windowSize) const override {
    return Item::rowHeight(index.data(CustomerCardListModelBase::cardRole).value<Card>(), windowSize);
  }

 private:
  Colors _colors;
  std::function<void(const T&)> _onTap;
};

}  // namespace tavoro
