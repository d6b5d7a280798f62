// The "Units" tab of every variant page (a product's, an inventory variant's, a supply's): the
// unit conversions attached to the variant, "Unit" / "Conversion Unit" / "Qty".
//
// Phones get one card of lines (every loaded row, no search, pull-to-refresh); desktop chrome a
// table with a local search over the loaded rows: the table's own quiet time, then the tab's
// (`timings().detailTabSearchDebounce`), Enter and the clear mark at once. Those who may manage
// add (the toolbar button; on phones the page's floating button), detach after "Delete unit
// conversion?" and, where the page keeps a default unit, make another unit the default; every
// unit change waits while another runs.
//
// The tab knows no API: the page hands it a `VariantUnitsSource` (its controller's state and
// calls) and the few names and texts that differ between the pages (`VariantUnitsTabOptions`).
#pragma once

#include "shared/models/json_id.h"
#include "shared/models/variant_models.h"
#include "widgets/desktop/datatable/app_data_table.h"
#include "widgets/shared/buttons/primary_button.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

class QTimer;

namespace tavoro {

class ResponsiveHost;
class VariantTabPhoneList;
struct DatatableRowAction;

// What the tab reads from the page's controller and asks of it. Every call goes through `owner`
// (the controller): once it is gone the tab shows nothing and asks nothing.
struct VariantUnitsSource {
  QPointer<QObject> owner;
  // Connects `slot` to the owner's change signal for as long as `context` lives.
  std::function<void(QObject* context, std::function<void()> slot)> watch;
  std::function<const QList<VariantUnit>&()> units;
  std::function<bool()> loading;
  std::function<std::optional<QString>()> error;
  // A unit change runs.
  std::function<bool()> saving;
  // The signed-in role may add, re-default and delete.
  std::function<bool()> canManage;
  std::function<QCoro::Task<void>()> reload;
  // Picks a conversion (the page's own dialog) and attaches it.
  std::function<QCoro::Task<void>(QPointer<QWidget> context)> add;
  std::function<QCoro::Task<bool>(Id unitId)> remove;
  // Pages that keep a default unit: it is marked "Default" (and found by "default"), and the
  // other rows offer "Set as default". Empty: neither.
  std::function<QCoro::Task<bool>(Id unitId)> makeDefault;

  // The reads from a controller with a `changed()` signal, given its getters; the page adds the
  // rights and the calls.
  template <class Controller, class Units, class Loading, class Error, class Saving>
  static VariantUnitsSource of(Controller* controller, Units units, Loading loading, Error error, Saving saving) {
    VariantUnitsSource s;
    s.owner = controller;
    s.watch = [controller](QObject* context, std::function<void()> slot) {
      QObject::connect(controller, &Controller::changed, context, std::move(slot));
    };
    s.units = [controller, units]() -> const QList<VariantUnit>& { return (controller->*units)(); };
    s.loading = [controller, loading] { return (controller->*loading)(); };
    s.error = [controller, error]() -> std::optional<QString> { return (controller->*error)(); };
    s.saving = [controller, saving] { return (controller->*saving)(); };
    return s;
  }
};

// How a phone line offers its row actions.
enum class VariantUnitsPhoneAction {
  deleteButton,  // the red bin ("unit_conversion_delete_<i>"), straight to the warning
  moreMenu,      // "More" ("unit_conversion_more_<i>") opening the row actions
  dropdown,      // "Unit actions" drop-down ("supply_unit_menu_<i>")
};

// The names and texts that differ between the pages.
struct VariantUnitsTabOptions {
  QString name;                                       // the tab's object name
  QString viewPrefix = QStringLiteral("variant_units");  // "<prefix>_phone", "_desktop", "_table"
  QString addButtonName = QStringLiteral("variant_units_add_button");
  QString addText = QStringLiteral("Add Unit");
  int addWidth = 140;
  QString noQuantity = QStringLiteral("—");  // the table's "Qty" without a quantity (phones: "-")
  QList<int> phoneStretches{2, 2, 1};
  VariantUnitsPhoneAction phoneAction = VariantUnitsPhoneAction::moreMenu;
  bool dangerDelete = true;     // "Delete" in the danger tone
  bool rowContextMenu = false;  // the row actions also on a right click
};

class VariantUnitsTab : public QWidget {
  Q_OBJECT
 public:
  VariantUnitsTab(VariantUnitsSource source, VariantUnitsTabOptions options, QWidget* parent = nullptr);
  ~VariantUnitsTab() override;

  bool canManage() const;
  // The query the table's rows are filtered by (trimmed).
  const QString& appliedQuery() const { return _query; }
  // The rows the table shows now.
  QList<VariantUnit> shownRows() const;
  // "Set as default" (pages with a default, not for the default unit), then "Delete".
  QList<DatatableRowAction> rowActions(const VariantUnit& row);

  ResponsiveHost* host() const { return _host; }
  // Built with their presentation; null until then.
  AppDataTable* table() const { return _table; }
  PrimaryButton* addButton() const { return _addButton; }
  VariantTabPhoneList* phoneList() const;

  void setDefault(const VariantUnit& row);
  void confirmDelete(const VariantUnit& row);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* _buildPhone();
  QWidget* _buildDesktop();
  void _scheduleRebuild();
  void _rebuild();
  void _rebuildPhone();
  void _rebuildDesktop();
  QWidget* _phoneMenu(int index, const VariantUnit& row, bool saving);
  void _applyQuery(const QString& text);
  void _startAdd();
  QCoro::Task<void> _deleteFlow(VariantUnit row);
  bool _live() const { return !_source.owner.isNull(); }
  bool _busy() const { return _live() && _source.saving(); }

  VariantUnitsSource _source;
  VariantUnitsTabOptions _options;
  ResponsiveHost* _host = nullptr;
  QPointer<AppDataTable> _table;
  QPointer<PrimaryButton> _addButton;
  QTimer* _searchTimer = nullptr;
  QString _query;
  bool _rebuildQueued = false;
  bool _stale = false;
};

}  // namespace tavoro
