// The counter page with desktop chrome. Wide layout (the view wider than tall): top bar with the
// search box, saved carts, theme colour, light/dark switch, clock and cashier; the catalogue
// column (filter bars, summary, catalogue, alphabet rail, catalogue overlay) and the inline cart
// panel at its right. Narrow layout (a square too): top bar with the search box, cart button and
// saved carts; filter bars; the catalogue beside the rail; the cart as a drawer.
//
// The search box, the catalogue tiles and the cart panel / drawer are other widgets of the counter;
// the page keeps a labelled slot for each (`setSearchBox`, `setCatalogView`, `setCartPanel`,
// `setCartDrawerOpener`) and shows a plain stand-in until one is set.
#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

#include "shared/models/product_models.h"

class QLabel;
class QStackedLayout;

namespace tavoro {

class AlphabetRail;
class BootstrapAlert;
class CounterBadgeButton;
class CounterCartButton;
class CounterCashierBlock;
class CounterChipBar;
class CounterCartPanelWidth;
class CounterCatalogGrid;
class CounterSearchBox;
class CounterClockWidget;
class CounterController;
struct CounterVariantPickerHooks;
class ViewToggleButton;

// Black scrim at 45 % over the catalogue column with the content centred 24 px in from its edges.
// Closes on a press anywhere outside the content (the press still reaches its target), on Escape
// and on the content's own close.
class CounterCatalogOverlay : public QWidget {
  Q_OBJECT
 public:
  static constexpr int inset = 24;
  explicit CounterCatalogOverlay(QWidget* column);

  // Shows `content` (the overlay takes it); replaces any earlier content.
  void open(QWidget* content);
  void close();
  bool isOpen() const { return _content != nullptr; }
  QWidget* content() const { return _content; }
  // Hidden while the layout has no catalogue overlay; comes back when it has one again.
  void setSuspended(bool suspended);

 signals:
  void closed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void _place();

  QPointer<QWidget> _content;
  bool _suspended = false;
};

class CounterScreenDesktop : public QWidget {
  Q_OBJECT
 public:
  explicit CounterScreenDesktop(CounterController* controller, std::function<void()> onExit,
                                QWidget* parent = nullptr);

  bool isWideLayout() const { return _wide; }
  bool isGridView() const { return _isGridView; }
  void setGridView(bool grid);
  QString summaryText() const;
  CounterCatalogOverlay* catalogOverlay() const { return _overlay; }

  // Slots for the counter's other widgets.
  void setSearchBox(QWidget* box);
  void setCatalogView(QWidget* view);
  void setCartPanel(QWidget* panel);
  void setCartDrawerOpener(std::function<void()> open) { _openCartDrawer = std::move(open); }

  // Overlay content: the product's details, or the variant picker (the picker closes itself).
  void showCatalogProductDetails(QWidget* details);
  void showVariantPicker(QWidget* picker);

  // The centre of the first laid-out cart icon: the narrow bar's cart button, then the cart
  // panel's header icon.
  std::optional<QPoint> cartFlyTarget() const;
  // After an add: the thumbnail flies from `source` (global) to the cart, else the bump comes at once.
  void flyToCartFrom(const std::optional<QRect>& source, QWidget* thumbnail);
  // The inline cart panel's header icon (the flight's second target).
  QWidget* inlineCartIcon() const { return _inlineCartIcon; }
  CounterCatalogGrid* catalogGrid() const { return _grid; }
  CounterSearchBox* searchBox() const { return _searchBox; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void _applyLayout();
  void _refreshSettings();
  void _refreshSummary();
  void _refreshCounts();
  void _refreshCashier();
  void _openThemeColorPicker();
  void _openSavedCarts();
  void _openVariantPicker(const Product& product);
  bool _openCatalogProductDetails(const Product& product);
  QWidget* _cartIconTarget() const;

  QPointer<CounterController> _controller;
  std::function<void()> _onExit;
  std::function<void()> _openCartDrawer;
  bool _wide = true;
  bool _isGridView = false;

  BootstrapAlert* _alert;
  QWidget* _searchSlot;
  CounterCartButton* _cartButton;
  CounterBadgeButton* _savedCarts;
  QWidget* _swatch;
  QWidget* _themeToggle;
  CounterClockWidget* _clock;
  CounterCashierBlock* _cashier;
  QWidget* _column;
  CounterChipBar* _sourceTabs;
  CounterChipBar* _topCategories;
  QWidget* _headerToggles;
  QWidget* _summaryRow;
  QLabel* _summary;
  QWidget* _summaryToggles;
  QList<ViewToggleButton*> _listToggles;
  QList<ViewToggleButton*> _gridToggles;
  bool _focusedOnOpen = false;
  // The toggles' accessible names follow the view shown.
  void nameViewToggles();
  QStackedLayout* _catalogSlot;
  QLabel* _catalogStandIn;
  CounterCatalogGrid* _grid = nullptr;
  CounterSearchBox* _searchBox = nullptr;
  CounterCartPanelWidth* _cartWidth = nullptr;
  CounterChipBar* _bottomCategories;
  CounterChipBar* _brands;
  AlphabetRail* _rail;
  CounterCatalogOverlay* _overlay;
  QWidget* _cartPanelSlot;
  QWidget* _inlineCartIcon;
};

}  // namespace tavoro
