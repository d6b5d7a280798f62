#pragma once
// The five tab bodies of the product setup page: with desktop chrome the kind's desktop table
// (made by the factory the page hands in), otherwise the kind's records as painted cards in a
// list view over the kind's paged list (`SetupCardDelegate`, no widget per card) under pull to
// refresh, loading more on scroll; a failed load without cards shows its text with "Retry" (a
// refresh) instead of the empty text. Each card offers the record's actions: edit (tap), archive
// ("Remove"), and in archived mode restore and permanent delete; variant types "Set as Default",
// unit conversions "Apply to All" / "Remove from All".
//
// A card's row answers its identifier (e.g. "brand_row_acme") for `ListRoles::automationId` and
// as its accessible name, its `SetupItemCardOptions` for `SetupCardDelegate::cardRole`, and its
// painted buttons as the click zones "remove" and "menu".
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>

#include "screens/admin/settings/product_setup/product_setup_api.h"
#include "screens/admin/settings/product_setup/product_setup_controller.h"
#include "screens/admin/settings/product_setup/widgets/setup_item_card.h"

class QListView;
class QStackedLayout;
class QVBoxLayout;

namespace tavoro {

class ProductSetupController;
class PaginatedListModelBase;
class SetupCardListView;

// "1 " + unit abbreviation + " = " + quantity + " " + conversion unit abbreviation, "?" for a
// missing part, the quantity without decimals when whole, else with two.
QString setupConversionLabel(const UnitConversion& conversion);
// "Default value: " + the trimmed default value and the trimmed description, the present ones
// joined by " · "; none when neither.
std::optional<QString> setupVariantTypeSubtitle(const VariantType& type);

class SetupKindTab : public QWidget {
  Q_OBJECT

 public:
  using DesktopFactory = std::function<QWidget*(ProductSetupController* controller, QWidget* parent)>;
  // Load more once the scroll offset is this close to its end.
  static constexpr int loadMoreDistance = 200;

  ProductSetupKind kind() const { return _kind; }
  ProductSetupController* controller() const { return _controller; }

  // The desktop table of the kind, made once when desktop chrome is first in force and kept.
  void setDesktopFactory(DesktopFactory factory);

  // The phone list (hidden when another state is shown; without its model while the desktop
  // table stands in for it).
  QListView* listView() const;
  // The cards the phone list shows now (none while the desktop table shows).
  int cardCount() const;
  SetupItemCardOptions cardAt(int row) const;
  // Runs a card's action as its painted button or menu entry does: "tap", "remove" or a menu
  // entry's value (`SetupCardMenuEntry::value`); awaited. A menu entry does not start again while
  // one of the same card runs; an action the card does not offer does nothing.
  QCoro::Task<> runCardAction(int row, QString value);
  bool showsLoading() const;
  bool showsEmpty() const;
  QString emptyText() const;
  bool showsError() const;
  QString errorText() const;
  bool showsLoadMore() const;
  QWidget* desktopBody() const { return _desktop; }

  // Pull to refresh: reloads page 1 in the current mode; awaited.
  QCoro::Task<> refresh();
  // Asks for the next page when the scroll offset is within loadMoreDistance of its end.
  void checkLoadMore();

 signals:
  // After the tab rebuilt its list.
  void rebuilt();
  // A card's menu about to open (tests choose from it).
  void menuOpened(QWidget* menu);

 protected:
  SetupKindTab(ProductSetupController* controller, ProductSetupKind kind, QWidget* parent);

  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void _queueRebuild();
  void _cardClicked(int row, const QString& zone);
  void _openMenu(int row);
  void _rebuild();
  void _clearPhone();
  void _placeBody();
  bool _desktopChrome() const;
  bool _showsDesktop() const;

  QPointer<ProductSetupController> _controller;
  ProductSetupKind _kind;
  DesktopFactory _desktopFactory;
  QStackedLayout* _stack = nullptr;
  QWidget* _phone = nullptr;
  QVBoxLayout* _phoneColumn = nullptr;
  QWidget* _desktop = nullptr;
  SetupCardListView* _list = nullptr;
  PaginatedListModelBase* _model = nullptr;
  QWidget* _stateWidget = nullptr;
  QWidget* _refreshIndicator = nullptr;
  // The identifiers of the cards whose menu entry runs.
  QSet<QString> _running;
  QString _emptyText;
  bool _rebuildQueued = false;
  bool _phoneStale = false;  // the list changed while the desktop table was shown
  bool _refreshing = false;
  // Where a press at the top of the list began (negative: none).
  qreal _pullStart = -1;
};

class BrandsTab : public SetupKindTab {
  Q_OBJECT
 public:
  explicit BrandsTab(ProductSetupController* controller, QWidget* parent = nullptr)
      : SetupKindTab(controller, ProductSetupKind::brands, parent) {}
};

class CategoriesTab : public SetupKindTab {
  Q_OBJECT
 public:
  explicit CategoriesTab(ProductSetupController* controller, QWidget* parent = nullptr)
      : SetupKindTab(controller, ProductSetupKind::categories, parent) {}
};

class VariantTypesTab : public SetupKindTab {
  Q_OBJECT
 public:
  explicit VariantTypesTab(ProductSetupController* controller, QWidget* parent = nullptr)
      : SetupKindTab(controller, ProductSetupKind::variantTypes, parent) {}
};

class UnitsTab : public SetupKindTab {
  Q_OBJECT
 public:
  explicit UnitsTab(ProductSetupController* controller, QWidget* parent = nullptr)
      : SetupKindTab(controller, ProductSetupKind::units, parent) {}
};

class UnitConversionsTab : public SetupKindTab {
  Q_OBJECT
 public:
  explicit UnitConversionsTab(ProductSetupController* controller, QWidget* parent = nullptr)
      : SetupKindTab(controller, ProductSetupKind::unitConversions, parent) {}
};

}  // namespace tavoro
