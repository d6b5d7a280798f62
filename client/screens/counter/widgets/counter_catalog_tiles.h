// The counter's catalogue as one painted view: a `QListView` over `CounterCatalogTileModel` (the
// controller's tiles, or its plans while the plans source is in use) with
// `CounterCatalogTileDelegate` painting list cards or grid items; no widget per tile. A tap runs
// the catalogue tap rule (`counterTapDecision`); the information icon opens the entry's details
// (`showCounterEntryDetails`) and never adds.
#pragma once

#include <QAbstractListModel>
#include <QColor>
#include <QFont>
#include <QListView>
#include <QPointer>
#include <QSet>
#include <QStyledItemDelegate>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/counter/counter_tile_rules.h"
#include "shared/lists/paginated_list_model.h"
#include "shared/models/booking_models.h"

namespace tavoro {

class CounterController;

// Opens the details of a catalogue entry (the product dialog, or the variant sheet with the
// variant's product filled in); returns when the view closes.
QCoro::Task<void> showCounterEntryDetails(QWidget* context, Product product, bool showCostPrice, bool showOnHand,
                                          bool showWholesalePrice, QString title,
                                          std::optional<Variant> variant = std::nullopt);

class CounterCatalogTileModel : public QAbstractListModel {
  Q_OBJECT
 public:
  enum Role {
    kindRole = ListRoles::firstListRole,  // "product", "variant" or "plan"
    titleRole,
    subtitleRole,  // brand line, or the plan's billing label
    priceRole,
    stockRole,         // "x5"; invalid when not shown
    variantCountRole,  // invalid without the badge
    imageUrlRole,
    imageIdRole,
    outOfStockRole,
    tileKeyRole,  // "variant-<id>", "product-<id>", "plan-<id>"
  };

  explicit CounterCatalogTileModel(CounterController* controller, QObject* parent = nullptr);

  CounterTileLayout tileLayout() const { return _layout; }
  void setTileLayout(CounterTileLayout layout);
  bool showsPlans() const { return _plans; }
  // The row's entry (product rows) or plan (plan rows); null for the other kind.
  const CounterCatalogEntry* entryAt(int row) const;
  const MembershipPlan* planAt(int row) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  // What the rows show: the controller's tiles or plans and the switches they are drawn with.
  struct Tiles {
    bool plans = false;
    QList<CounterCatalogEntry> entries;
    QList<MembershipPlan> planRows;
    QList<bool> outOfStock;  // per entry
    bool showStock = false;
    bool wholesale = false;
  };
  // Reads the controller again (`setTiles` with what it holds now).
  void reload();
  // Rows appended to the same tiles are inserted, anything else resets.
  void setTiles(Tiles tiles);

 private:
  QPointer<CounterController> _controller;
  CounterTileLayout _layout = CounterTileLayout::grid;
  bool _plans = false;
  QList<CounterCatalogEntry> _entries;
  QList<MembershipPlan> _planRows;
  bool _showStock = false;
  bool _wholesale = false;
  QList<bool> _outOfStock;
};

class CounterCatalogTileDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  static constexpr int cardHeight = 112;
  static constexpr int planCardHeight = 96;
  static constexpr int marginX = 16;
  static constexpr int marginY = 6;
  static constexpr int imageWidth = 84;
  static constexpr int radius = 14;

  explicit CounterCatalogTileDelegate(QListView* view);

  void setColours(const QColor& price, const QColor& title, const QColor& muted);
  // Desktop chrome lets grid titles take two lines.
  void setDesktopChrome(bool desktop) { _desktop = desktop; }
  void setGridCell(QSize cell) { _cell = cell; }

  // The tile's surface and the information icon of a product tile in `rect` (the item's rect).
  QRectF surfaceRect(const QRectF& rect, CounterTileLayout layout) const;
  QRectF infoRect(const QRectF& rect, CounterTileLayout layout) const;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  QImage _picture(const QString& url) const;
  void _paintImage(QPainter& p, const QRectF& area, const QModelIndex& index, const QPainterPath& clip) const;

  QPointer<QListView> _view;
  QColor _price, _title, _muted;
  bool _desktop = true;
  QSize _cell{200, 278};
  mutable QSet<QString> _requested, _failed;
};

// The catalogue view the counter screens place: list cards or grid items over the controller.
class CounterCatalogGrid : public QListView {
  Q_OBJECT
 public:
  static constexpr int maxCellWidth = 200;
  static constexpr int cellGap = 10;
  static constexpr double cellAspect = 0.72;  // width / height

  explicit CounterCatalogGrid(CounterController* controller, CounterTileLayout layout, QWidget* parent = nullptr);

  CounterCatalogTileModel* tileModel() const { return _model; }
  CounterCatalogTileDelegate* tileDelegate() const { return _delegate; }
  void setTileLayout(CounterTileLayout layout);
  // The phone screen opens the touch sheet, the desktop the keyboard dialog.
  void setTouchPicker(bool touch) { _touchPicker = touch; }
  // The cart icon the added tile's picture flies to (none, hidden or off screen: only a bump).
  void setCartTarget(std::function<QWidget*()> target) { _cartTarget = std::move(target); }
  // Replaces opening the variant picker (the screen's own form of it).
  void setPickerOpener(std::function<void(const Product&)> open) { _openPicker = std::move(open); }
  // Replaces the details view of a product tile's information icon when it returns true (the
  // wide desktop layout shows them in its catalogue overlay); false keeps the entry's own view.
  void setDetailsOpener(std::function<bool(const Product&)> open) { _openDetails = std::move(open); }
  // The grid cell for a viewport width: at most 200 wide, 10 apart, width / height 0.72.
  static QSize gridCellFor(int viewportWidth);

  // The shown list's load error when it has no tile and nothing loads: shown over the grid with
  // "Retry" (the controller's refresh) instead of a blank grid.
  std::optional<QString> shownError() const;
  QWidget* errorState() const { return _errorState; }

  // The row drawn with the hover look: the one under the pointer, none once the pointer left the
  // tiles or the keyboard focus went to another control (the look never lingers beside the
  // focus of a button such as Checkout).
  int hoveredRow() const { return _hoveredRow; }

  // The tap rule for one row, as a tap on it does.
  void tapRow(int row);
  void openDetailsForRow(int row);

 signals:
  void variantPickerRequested(const Product& product);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool viewportEvent(QEvent* event) override;

 private:
  void _setHoveredRow(int row);
  void _applyLayout();
  void _syncErrorState();
  void _flyFrom(int row, const QString& image, const QString& name, const QString& id);

  QPointer<CounterController> _controller;
  CounterCatalogTileModel* _model;
  CounterCatalogTileDelegate* _delegate;
  bool _touchPicker = false;
  std::function<QWidget*()> _cartTarget;
  std::function<void(const Product&)> _openPicker;
  std::function<bool(const Product&)> _openDetails;
  // The row the left button went down on: a release over another row (a drag) taps nothing.
  int _pressedRow = -1;
  int _hoveredRow = -1;
  QPointer<QWidget> _errorState;
  QString _errorText;
};

}  // namespace tavoro
