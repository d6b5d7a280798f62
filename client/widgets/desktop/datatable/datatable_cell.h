// What a data-table column shows in one cell, and the delegate that paints it.
//
// A column's cell builder returns a `DatatableCell` (one of a closed set of kinds) for a row; the
// table's model hands it out under `datatableCellRole` and `DatatableCellDelegate` paints it. No
// cell is a widget: tables reach 10,000 rows. The delegate reports clicks on the parts that act on
// their own (a link, the actions button) through signals; it never runs an action itself except
// a link's `onTap` and the chosen row action after its menu has gone.
#pragma once

#include "app/config/status_palette.h"
#include "widgets/shared/icons/app_icons.h"

#include <QList>
#include <QMetaType>
#include <QPersistentModelIndex>
#include <QImage>
#include <QRect>
#include <QVariant>
#include <QSet>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QStyledItemDelegate>

#include <functional>
#include <optional>

class QAbstractItemView;
class QTimer;

namespace tavoro {

// Colour of an enabled row action's text.
enum class DatatableRowActionTone { normal, warning, danger };

// One action of a row, shared by the actions cell and the right-click menu.
struct DatatableRowAction {
  QString label;
  std::function<void()> onTap;
  bool enabled = true;
  DatatableRowActionTone tone = DatatableRowActionTone::normal;
};

enum class DatatableCellKind {
  text,           // one plain line (`title`)
  twoLine,        // `title` with an optional grey `subtitle`
  statusPill,     // `status` as a pill, tone from the word or `tone`
  name,           // circular avatar + `title` (the name) + optional `subtitle`
  icon,           // tinted icon box + `title` + optional `subtitle`
  thumbnail,      // rounded picture (`imageUrl`, else a tile with `icon`) + `title` + optional `subtitle`
  link,           // `title` as a link, `onTap` on click
  truncatedList,  // the first `maxItems` of `items`, the rest on hover
  thumbnailList,  // up to three overlapping `thumbnails`, then `items` as a stacked truncated list
  rowActions,     // the "more" button opening `actions` (or the table's actions for the row)
};

// One small picture of a thumbnail-list cell: `imageUrl` (cover fit) when it loads, else a tile
// coloured from `seed` (else `title`) holding `icon`.
struct DatatableThumbnail {
  std::optional<QString> imageUrl;
  QVariant seed;
  QString title;
  AppIcon icon = AppIcon::inventoryBox;
};

struct DatatableCell {
  DatatableCellKind kind = DatatableCellKind::text;

  // text, two-line, name, icon: the first line; link: the label.
  QString title;
  // two-line, name, icon, link: the second line (not shown when blank after trimming).
  std::optional<QString> subtitle;
  int maxLines = 1;
  int subtitleMaxLines = 1;
  bool alignRight = false;
  int fontWeight = 400;  // CSS-style weight (400 regular, 600 semi-bold)

  // status pill
  std::optional<QString> status;
  std::optional<StatusTone> tone;

  // name: the avatar's initial comes from `initialSource`, else from `title`.
  std::optional<QString> initialSource;
  std::optional<QString> imageUrl;

  // icon; thumbnail: the placeholder's icon
  AppIcon icon{};
  // thumbnail: what seeds the placeholder tile's colour (an id, else the title is used)
  QVariant thumbnailSeed;

  // truncated list
  QStringList items;
  int maxItems = 2;
  QString emptyText = QStringLiteral("—");
  bool stacked = false;
  // thumbnail list: the pictures before the list (at most three)
  QList<DatatableThumbnail> thumbnails;

  // link
  std::function<void()> onTap;
  // link: run instead of `onTap` with the view's viewport and the link text's rect there, for
  // content that opens over the cell (an editor anchored to the value).
  std::function<void(QWidget* viewport, const QRect& linkRect)> onTapAt;

  // row actions
  QList<DatatableRowAction> actions;
  // row actions: the button opens the actions its table gives for the row, built as the menu
  // opens (`tableRowActions`), instead of `actions`.
  bool actionsFromTable = false;

  // The name cell's avatar letter: the first character of `initialSource` (else the name) after
  // trimming, upper-cased; "?" when that is blank.
  QString avatarInitial() const;

  // The kinds that show `items` as a truncated list (measured, opened on hover, copied alike).
  bool showsList() const { return kind == DatatableCellKind::truncatedList || kind == DatatableCellKind::thumbnailList; }

  // Clicks on this cell's content never also tap the row (links, the actions button).
  bool absorbsRowTap() const { return kind == DatatableCellKind::link || kind == DatatableCellKind::rowActions; }

  static DatatableCell text(const QString& text, int fontWeight = 400, bool alignRight = false);
  static DatatableCell twoLine(const QString& title, const std::optional<QString>& subtitle = std::nullopt,
                               int maxLines = 1, int subtitleMaxLines = 1, bool alignRight = false,
                               int fontWeight = 400);
  static DatatableCell statusPill(const std::optional<QString>& status,
                                  std::optional<StatusTone> tone = std::nullopt);
  static DatatableCell name(const QString& name, const std::optional<QString>& subtitle = std::nullopt,
                            const std::optional<QString>& initialSource = std::nullopt,
                            const std::optional<QString>& imageUrl = std::nullopt);
  static DatatableCell iconCell(AppIcon icon, const QString& title, const std::optional<QString>& subtitle,
                                int fontWeight);
  static DatatableCell link(const QString& label, std::function<void()> onTap, int maxLines = 1);
  // A 36 px product picture cut to a radius of 14 (cover fit); without a picture, or while it
  // loads or when it fails, a tile in the product placeholder colour with `placeholderIcon`.
  static DatatableCell thumbnail(const QString& title, const std::optional<QString>& subtitle,
                                 const std::optional<QString>& imageUrl, const QVariant& seed = {},
                                 AppIcon placeholderIcon = AppIcon::inventoryBox);
  static DatatableCell truncatedList(const QStringList& items, int fontWeight, bool stacked = false,
                                     int maxItems = 2, const QString& emptyText = QStringLiteral("—"));
  // Up to three 32 px pictures in a 2 px frame of the surface colour, each overlapping the one
  // before it, then `items` stacked as `truncatedList` shows them (the first `maxItems` names,
  // "+N more", the full list on hover). Only the first three thumbnails are kept; without any the
  // list starts at the cell's left padding.
  static DatatableCell thumbnailList(const QList<DatatableThumbnail>& thumbnails, const QStringList& items,
                                     int fontWeight = 400, int maxItems = 2,
                                     const QString& emptyText = QStringLiteral("—"));
  static DatatableCell rowActions(const QList<DatatableRowAction>& actions);
  // The "more" button of a table whose rows have a right-click menu: it opens the same actions
  // (`AppDataTableProps::rowContextMenuItems`), asked for when it opens, so no row holds a menu.
  static DatatableCell tableRowActions();
};

// `text` broken into at most `maxLines` lines of `width` in `font`, the last one elided when the
// rest does not fit: what a painted cell of several lines draws (laid out once and kept).
QStringList datatableTextLines(const QString& text, const QFont& font, int width, int maxLines);

// The model role under which a table's model answers a `DatatableCell` (as a QVariant).
inline constexpr int datatableCellRole = Qt::UserRole + 0x0D7C;

// A model that holds its cells lends them to the delegate by address, so painting reads a cell
// in place rather than copying it out of a QVariant twice per paint.
class DatatableCellSource {
 public:
  virtual ~DatatableCellSource() = default;
  // The cell at `index` of this model, or null.
  virtual const DatatableCell* datatableCell(const QModelIndex& index) const = 0;
};

// Paints `DatatableCell`s read from `datatableCellRole` (a cell without one paints its
// DisplayRole as a text cell). Give it the view it paints for: it tracks the pointer on the
// view's viewport for the link cursor, the actions button and the truncated list's overlay.
class DatatableCellDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  explicit DatatableCellDelegate(QAbstractItemView* view, int role = datatableCellRole);
  ~DatatableCellDelegate() override;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;

  // Whether the truncated-list cell at `index` was found cut at its last paint.
  bool isCut(const QModelIndex& index) const;
  // Whether the truncated-list cell at `index` can open its overlay (more items than shown, or cut).
  bool isOpenable(const QModelIndex& index) const;
  // The open truncated-list overlay (on the window's overlay layer), or null.
  QWidget* listOverlay() const;
  QModelIndex listOverlayIndex() const;

  // The cursor the cell at `index` asks for at `viewportPos` (the click cursor over a link, the
  // actions button and an openable list; the basic one over other absorbing content), or none
  // where the cell has no say (the table decides). The delegate applies it on the viewport while
  // the pointer moves; a table's own mouse handling, which runs after, may override it.
  std::optional<Qt::CursorShape> cursorAt(const QModelIndex& index, QPoint viewportPos) const;

  // Horizontal space inside a cell on each side.
  static constexpr int horizontalPadding = 12;
  // Where the parts of a cell lie within the cell's rect `rect`.
  static QRect actionsButtonRect(const QRect& rect);
  // The link text's rect for `cell` painted in `rect`.
  static QRect linkTextRect(const DatatableCell& cell, const QRect& rect);

 signals:
  // A click landed on the content of a cell that absorbs the row tap.
  void cellContentClicked(const QModelIndex& index);
  // The actions button of a `tableRowActions` cell was clicked: its view opens the row's actions
  // under `button` (in viewport coordinates).
  void tableRowActionsRequested(const QModelIndex& index, const QRect& button);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class ListHover;
  // The cell at `index`: the model's own when it lends it, else `spare` filled from the role.
  const DatatableCell& cellAt(const QModelIndex& index, DatatableCell& spare) const;
  // The loaded picture at `url` scaled to cover `pixels` and cut to it, else a null image (a first
  // ask starts the load; the view repaints when it lands; a failed one stays null). Covers are
  // kept by address and size, so scrolling does not scale pictures again.
  QImage cellCover(const QString& url, QSize pixels) const;
  // `picture`'s cover (else its tile and icon) already cut to a rounded box of `side` and `radius`
  // at `ratio`: painting it is one image draw, with no clip path per paint.
  QImage cellThumbnail(const DatatableThumbnail& picture, int side, qreal radius, qreal ratio) const;
  void noteCut(const QModelIndex& index, bool cut) const;

  QPointer<QAbstractItemView> _view;
  QPointer<QAbstractItemModel> _model;
  int _role;
  ListHover* _hover = nullptr;
  mutable QHash<QPersistentModelIndex, bool> _cut;
  mutable QSet<QString> _imagesRequested;
  mutable QSet<QString> _imagesFailed;
  mutable QHash<QString, QImage> _covers;
  mutable QHash<QString, QImage> _thumbnails;
};

}  // namespace tavoro

Q_DECLARE_METATYPE(tavoro::DatatableCell)
