// The row card of phone list screens, its loading placeholder, and the painter both share with the
// painted lists (a list view paints the same card from a `CatalogListItemCardData` role, with no
// widget per row).
//
//   ┌──────┬───────────────────────────────┐   outer margin 16 left and right, 6 top and bottom;
//   │ tile │ title            [element]    │   body 96 high (112 with a two-line title);
//   │  84  │ subtitle                      │   tile 84 wide: a picture (even for an empty URL)
//   │      │ second subtitle               │   or the leading icon on an 8 % accent fill;
//   │      │ amount / online status   meta │   text inset 12 (28 on the right with a ribbon).
//   └──────┴───────────────────────────────┘
#pragma once

#include "app/config/status_palette.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/skeleton_placeholder.h"
#include "widgets/shared/status_ribbon.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QHash>
#include <QMetaType>
#include <QPixmap>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <optional>

class QVariantAnimation;

namespace tavoro {

// A company's online-status dot and its words (the companies list's status element).
struct CatalogListItemCardOnlineStatus {
  QString label;
  bool online = false;
};

// The corner ribbon of a card (a `StatusRibbon` painted over the body), on the right corner unless
// the caller says left (the LOW / OUT availability ribbons of variant cards).
struct CatalogListItemCardRibbon {
  QString label;
  StatusTone tone = StatusTone::neutral;
  std::optional<QColor> color;
  StatusRibbonSide side = StatusRibbonSide::right;
};

// A painted title-row element: a small status pill with `label` in `tone`, or, with `bone` set,
// the skeleton's 64 × 20 grey box.
struct CatalogListItemCardChip {
  QString label;
  StatusTone tone = StatusTone::neutral;
  bool bone = false;
};

struct CatalogListItemCardData {
  QString title;
  int titleMaxLines = 1;
  std::optional<QString> subtitle;
  std::optional<QString> secondSubtitle;
  std::optional<QString> amount;
  std::optional<CatalogListItemCardOnlineStatus> onlineStatus;
  std::optional<QString> meta;
  std::optional<CatalogListItemCardRibbon> ribbon;
  // Present (even empty): the leading tile is a picture, or its placeholder.
  std::optional<QString> imageUrl;
  std::optional<QString> imageSeed;
  AppIcon leadingIcon = AppIcon::inventory2;
  // A portrait: while the picture loads, and when it cannot be had, the tile shows the leading
  // icon on the accent fill (as without a picture) instead of the product placeholder.
  bool iconUntilPicture = false;
  std::optional<QColor> accentColor;  // none: the primary colour
  // The bold bottom-left text's colour; none: the accent colour.
  std::optional<QColor> amountColor;
  // Shows the info icon after the title (the card's "title_info" zone).
  bool hasTitleTap = false;
  // A painted title-row element (a widget card may take a widget instead).
  std::optional<CatalogListItemCardChip> titleChip;
  // A second painted pill between the title and `titleChip` (painted cards only).
  std::optional<CatalogListItemCardChip> leadingTitleChip;
  // A painted trailing icon button at the right edge (the card's "trailing" zone).
  std::optional<AppIcon> trailingIcon;
};

// What a screen reader speaks for a painted card: its texts in reading order, joined by commas
// ("Mineral Water, 500 ml, ₱ 25.00, LOW").
QString catalogCardAccessibleText(const CatalogListItemCardData& card);

// Where everything of a card goes, in the coordinates of the rect it was laid out in.
struct CatalogListItemCardLayout {
  static constexpr int marginX = 16;
  static constexpr int marginY = 6;
  static constexpr int radius = 14;
  static constexpr int bodyHeight = 96;
  static constexpr int tallTitleExtra = 16;
  static constexpr int tileWidth = 84;
  static constexpr int inset = 12;
  static constexpr int ribbonInset = 28;
  static constexpr int infoGap = 6;
  static constexpr int infoSize = 18;
  static constexpr int elementGap = 8;
  static constexpr int trailingButtonSide = 40;
  static constexpr int trailingButtonEdge = 4;
  static constexpr int chevronEdge = 12;

  // 96, plus 16 when the title may take two lines or more.
  static int bodyHeightFor(int titleMaxLines);
  // The row's height: the body and the outer margins (the expandable area is the widget's).
  static int rowHeightFor(int titleMaxLines);
  // The text column's right inset: 28 with a ribbon, else 12.
  static int rightInsetFor(bool hasRibbon);

  QRectF surface;  // the bordered card
  QRectF body;
  QRectF tile;
  QRectF text;  // the text column
  QRectF title;
  std::optional<QRectF> info;
  std::optional<QRectF> titleElement;
  std::optional<QRectF> leadingTitleElement;
  std::optional<QRectF> subtitle;
  std::optional<QRectF> secondSubtitle;
  std::optional<QRectF> footerMain;  // the online status, else the amount
  std::optional<QRectF> meta;
  std::optional<QRectF> chevron;
  std::optional<QRectF> trailing;
  QStringList titleLines;
};

// Sizes of the widgets a card widget places in its parts (0: none).
struct CatalogListItemCardSlots {
  qreal titleElementWidth = 0;
  qreal titleElementHeight = 0;
  qreal chevronWidth = 0;
  qreal trailingWidth = 0;
};

// A card laid out once for one row size, its texts elided: what a painted list keeps per row, so
// that a frame only draws. The layout is in the coordinates of a rect at the origin.
struct CatalogListItemPreparedCard {
  // One line of text as it is drawn (single line, vertically centred in `rect`).
  struct Text {
    QString text;
    QRectF rect;
    Qt::Alignment alignment;
  };

  CatalogListItemCardData data;
  CatalogListItemCardSlots parts;
  QSizeF size;
  CatalogListItemCardLayout layout;
  QList<Text> titleLines;
  std::optional<Text> subtitle, secondSubtitle, footerMain, meta, chip, leadingChip;
  QUrl pictureUrl;     // the trimmed picture address (empty: none)
  QColor tileColour;   // the picture tile's placeholder colour
  // The fonts and colours it was prepared with (`CatalogListItemCardPainter::generation`).
  quint64 generation = 0;
};

// Lays out and paints cards. Fonts follow the window size (the list card title rule); colours
// follow the theme: call `refresh` after either changed.
class CatalogListItemCardPainter {
 public:
  struct Colours {
    QColor primaryText, secondaryText, border, fill, primary;
  };
  // What changes from frame to frame beside the data.
  struct Frame {
    bool skeleton = false;  // bones instead of texts
    bool hideTexts = false; // no texts (a placeholder paints the bones over them)
    qreal shimmerPhase = 0;
    QRectF shimmerSweep;    // empty: the card's surface
    QImage picture;         // the loaded picture of `imageUrl`
    bool pictureLoading = false;
    bool hovered = false;
    qreal devicePixelRatio = 1;
  };

  explicit CatalogListItemCardPainter(QSizeF windowSize = {});
  void refresh(QSizeF windowSize);
  static Colours coloursFor(bool dark);
  const Colours& colours() const { return _colours; }
  const QFont& titleFont() const { return _title; }
  int titleLineHeight() const;

  CatalogListItemCardLayout layout(const CatalogListItemCardData& data, const QRectF& outer,
                                   const CatalogListItemCardSlots& parts = {}) const;
  // Lays out a card for a row of `size` and shapes its texts once.
  CatalogListItemPreparedCard prepare(CatalogListItemCardData data, QSizeF size,
                                      const CatalogListItemCardSlots& parts = {}) const;
  // Changes whenever `refresh` ran: a prepared card of another generation is stale.
  quint64 generation() const { return _generation; }
  // The rects of the texts the card shows (where the skeleton paints its bones).
  QList<QRectF> textRects(const CatalogListItemCardData& data, const CatalogListItemCardLayout& layout) const;
  // Paints the card in `outer` (its row, margins included).
  void paint(QPainter& painter, const QRectF& outer, const CatalogListItemCardData& data, const Frame& frame,
             const CatalogListItemCardSlots& parts = {}) const;
  // Paints a prepared card in `outer` (a rect of the prepared size).
  void paint(QPainter& painter, const QRectF& outer, const CatalogListItemPreparedCard& card,
             const Frame& frame) const;

  // The tile's placeholder colour seed: the image seed, else the title.
  static QString tileSeed(const CatalogListItemCardData& data);
  static QColor accentOf(const CatalogListItemCardData& data);

 private:
  // The card's surface under its texts (shadow, fill, plain tile) and the border over them,
  // rendered once per size, colours and device ratio and then only copied.
  struct ChromeKey {
    QSize size;
    int bodyHeight = 0;
    int ratio = 0;  // device ratio × 100
    QRgb fill = 0, border = 0, tile = 0;
    bool dark = false, hasTile = false, overlay = false;
    friend bool operator==(const ChromeKey&, const ChromeKey&) = default;
    friend size_t qHash(const ChromeKey& key, size_t seed = 0) {
      return qHashMulti(seed, key.size.width(), key.size.height(), key.bodyHeight, key.ratio, key.fill, key.border,
                        key.tile, key.dark, key.hasTile, key.overlay);
    }
  };
  struct PictureKey {
    qint64 image = 0;
    QSize size;
    int ratio = 0;
    friend bool operator==(const PictureKey&, const PictureKey&) = default;
    friend size_t qHash(const PictureKey& key, size_t seed = 0) {
      return qHashMulti(seed, key.image, key.size.width(), key.size.height(), key.ratio);
    }
  };

  void _paintSurface(QPainter& painter, const CatalogListItemCardLayout& l, bool dark,
                     const std::optional<QColor>& tile) const;
  void _paintBorder(QPainter& painter, const CatalogListItemCardLayout& l) const;
  const QPixmap& _chrome(const ChromeKey& key, const CatalogListItemCardLayout& l, qreal ratio,
                         const std::optional<QColor>& tile) const;
  const QPixmap& _pictureTile(const QImage& picture, const CatalogListItemCardLayout& l, qreal ratio) const;

  QFont _title, _subtitle, _secondSubtitle, _amount, _meta, _chip;
  Colours _colours;
  quint64 _generation = 0;
  mutable QHash<ChromeKey, QPixmap> _chromeCache;
  mutable QHash<PictureKey, QPixmap> _pictureCache;
};

// The widget form of the card, for screens that build a few cards (a list that pages uses the
// painted form). Element parts take widgets: `titleTrailing`, `expandChevron`, `trailingButton`,
// `expandedContent` (shown under the body behind a divider; its height change animates).
class CatalogListItemCard : public QWidget, public SkeletonTextSource {
  Q_OBJECT
 public:
  explicit CatalogListItemCard(CatalogListItemCardData data, QWidget* parent = nullptr);

  const CatalogListItemCardData& data() const { return _data; }
  void setData(CatalogListItemCardData data);
  void setOnTap(std::function<void()> onTap);
  void setOnTitleTap(std::function<void()> onTitleTap);
  void setTitleTrailing(QWidget* element);
  void setExpandChevron(QWidget* chevron);
  void setTrailingButton(QWidget* button);
  // None collapses the area again.
  void setExpandedContent(QWidget* content);

  CatalogListItemCardLayout cardLayout() const;
  // The picture of `imageUrl` once loaded (null while loading, without one, or after a failure).
  const QImage& picture() const { return _picture; }
  bool isPictureLoading() const { return _pictureLoading; }
  QWidget* expandedContent() const { return _expanded; }
  int bodyHeight() const;
  bool hasShadow() const;

  QList<QRectF> skeletonTextRects() const override;
  void setSkeletonTextsHidden(bool hidden) override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void _place();
  void _loadPicture();
  CatalogListItemCardSlots _slots() const;
  int _expandedTarget() const;

  CatalogListItemCardData _data;
  CatalogListItemCardPainter _painter;
  std::function<void()> _onTap;
  std::function<void()> _onTitleTap;
  QPointer<QWidget> _titleTrailing;
  QPointer<QWidget> _chevron;
  QPointer<QWidget> _trailing;
  QPointer<QWidget> _expanded;
  QImage _picture;
  bool _pictureLoading = false;
  int _pictureSerial = 0;
  QVariantAnimation* _expandAnimation;
  int _expandedHeight = 0;  // the area's height as shown (animated)
  bool _hovered = false;
  bool _pressed = false;
  bool _textsHidden = false;
};

// The skeleton card's flags.
struct CatalogListItemSkeletonOptions {
  bool showAmount = true;
  bool showMeta = true;
  bool showTitleChip = false;
  bool showSecondSubtitle = false;
};

// The placeholder card's data: realistic texts ("PO-2026-00000", "Placeholder name", …) for the
// bones to cover, and the receipt icon.
CatalogListItemCardData catalogListItemSkeletonCardData(const CatalogListItemSkeletonOptions& options = {});

// A card of the skeleton's data inside the loading placeholder (grey bones over its texts).
class CatalogListItemSkeletonCard : public SkeletonPlaceholder {
  Q_OBJECT
 public:
  explicit CatalogListItemSkeletonCard(const CatalogListItemSkeletonOptions& options = {},
                                       QWidget* parent = nullptr);
  CatalogListItemCard* card() const;
};

}  // namespace tavoro

Q_DECLARE_METATYPE(tavoro::CatalogListItemCardData)
