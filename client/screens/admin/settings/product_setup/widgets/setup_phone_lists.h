#pragma once
// The five tab bodies of the product setup page: with desktop chrome the kind's desktop table
// (made by the factory the page hands in), otherwise the kind's records as SetupItemCard cards
// under pull to refresh, loading more on scroll; a failed load without cards shows its text with
// "Retry" (a refresh) instead of the empty text. Each card offers the record's actions: edit
// (tap), archive ("Remove"), and in archived mode restore and permanent delete; variant types
// "Set as Default", unit conversions "Apply to All" / "Remove from All".
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

#include "screens/admin/settings/product_setup/product_setup_api.h"
#include "screens/admin/settings/product_setup/product_setup_controller.h"

class QScrollArea;
class QStackedLayout;
class QVBoxLayout;

namespace tavoro {

class ProductSetupController;
class SetupItemCard;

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

  // What the phone list shows now (null when another state is shown).
  QScrollArea* scrollArea() const { return _scroll; }
  QList<SetupItemCard*> cards() const;
  SetupItemCard* cardAt(int index) const;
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

 protected:
  SetupKindTab(ProductSetupController* controller, ProductSetupKind kind, QWidget* parent);

  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void _queueRebuild();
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
  QScrollArea* _scroll = nullptr;
  QWidget* _stateWidget = nullptr;
  QWidget* _listBody = nullptr;
  QVBoxLayout* _listColumn = nullptr;
  QWidget* _loadMoreRow = nullptr;
  QWidget* _refreshIndicator = nullptr;
  QList<SetupItemCard*> _cards;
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
