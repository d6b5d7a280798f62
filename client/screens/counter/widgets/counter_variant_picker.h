// The counter's variant picker: which variant of a product to add to the cart. The desktop form
// (`CounterVariantDialog`) is keyboard-driven (arrows, Enter, Escape, a search from 6 variants, a
// picture panel from 4); the phone form (`CounterVariantSheet`) is a touch sheet. Adding puts the
// variant into the cart through the counter controller and flies its picture to the cart button.
#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "shared/models/product_models.h"

class QAction;
class QLabel;
class QLineEdit;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace tavoro {

class CounterController;
class CounterPickerTile;
class OverlayRoute;
class ProductThumbnail;

// What the picker asks of the counter beyond the controller's cart operations.
struct CounterVariantPickerHooks {
  // The product's selectable variants (the counter's stock rule); none: all of its variants.
  std::function<std::vector<Variant>(const Product&)> selectableVariants;
  // Whether stock lines show (the counter's source is products); none: shown.
  std::function<bool()> showStock;
  // The cart button's icon the picture flies to; none or null or hidden: no flight.
  std::function<QWidget*()> cartButton;
};

// Shared by the dialog and the sheet.
class CounterVariantPickerBase : public QWidget {
  Q_OBJECT
 public:
  CounterVariantPickerBase(Product product, CounterController* controller, CounterVariantPickerHooks hooks,
                           QWidget* parent = nullptr);

  const Product& product() const { return _product; }
  std::vector<Variant> selectableVariants() const;

 protected:
  bool showsStock() const;
  // Adds `variant`: measures the tile picture and the cart icon, closes the picker, adds, flies.
  void addVariant(const Variant& variant, QWidget* tileThumbnail);
  virtual void closePicker() = 0;
  // A tile: thumbnail, name, SKU line, stock line; `trailing` goes at the right.
  CounterPickerTile* makeTile(const Variant& variant, int index, bool dialogStyle, QWidget* parent,
                              ProductThumbnail** thumbnailOut);

  Product _product;
  QPointer<CounterController> _controller;
  CounterVariantPickerHooks _hooks;
};

class CounterVariantDialog : public CounterVariantPickerBase {
  Q_OBJECT
 public:
  // Embedded: the host places the dialog's raised panel and `onClose` closes it.
  CounterVariantDialog(Product product, CounterController* controller, bool embedded = false,
                       std::function<void()> onClose = {}, CounterVariantPickerHooks hooks = {},
                       QWidget* parent = nullptr);

  using CounterVariantPickerBase::show;
  // Opens the modal dialog (closes on a press outside); returns when it closes.
  static QCoro::Task<void> show(QWidget* context, CounterController* controller, Product product,
                                CounterVariantPickerHooks hooks = {});
  static OverlayRoute* open(QWidget* context, CounterController* controller, const Product& product,
                            CounterVariantPickerHooks hooks = {});

  // The visible variants for the current search text.
  std::vector<Variant> filteredVariants() const;
  int highlightedIndex() const;
  // The maximum width and body height for the current search.
  int maxWidth() const;
  int bodyHeight() const;
  QLineEdit* searchEdit() const { return _search; }
  QLabel* keyHint() const { return _hint; }
  QWidget* imagePanel() const { return _imagePanel; }
  QLabel* emptyLabel() const { return _empty; }
  const QList<CounterPickerTile*>& tiles() const { return _tiles; }

  QSize sizeHint() const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closePicker() override;

 private:
  bool handleKey(QKeyEvent* event);
  void moveHighlight(int step);
  void confirmHighlighted();
  void rebuildList();
  void applyHighlight();
  void applySize();

  bool _embedded;
  std::function<void()> _onClose;
  int _highlight = 0;
  bool _focused = false;
  bool _closed = false;
  QLineEdit* _search = nullptr;
  QAction* _clear = nullptr;
  QWidget* _searchRow = nullptr;
  QWidget* _imagePanel = nullptr;
  QWidget* _body = nullptr;
  QScrollArea* _scroll = nullptr;
  QWidget* _listHost = nullptr;
  QVBoxLayout* _listLayout = nullptr;
  QLabel* _empty = nullptr;
  QLabel* _hint = nullptr;
  QList<CounterPickerTile*> _tiles;
  QList<ProductThumbnail*> _thumbnails;
};

class CounterVariantSheet : public CounterVariantPickerBase {
  Q_OBJECT
 public:
  static constexpr double initialSize = 0.72;
  static constexpr double minSize = 0.45;
  static constexpr double maxSize = 0.95;

  CounterVariantSheet(Product product, CounterController* controller, CounterVariantPickerHooks hooks = {},
                      QWidget* parent = nullptr);

  using CounterVariantPickerBase::show;
  // Opens the sheet in a modal bottom-sheet area; null (nothing shown) without selectable variants.
  static OverlayRoute* open(QWidget* context, CounterController* controller, const Product& product,
                            CounterVariantPickerHooks hooks = {});
  static QCoro::Task<void> show(QWidget* context, CounterController* controller, Product product,
                                CounterVariantPickerHooks hooks = {});

  const QList<CounterPickerTile*>& tiles() const { return _tiles; }

 protected:
  void closePicker() override;

 private:
  QList<CounterPickerTile*> _tiles;
};

}  // namespace tavoro
