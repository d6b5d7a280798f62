// The serial numbers of one variant in a right-side panel: a search (quiet 300 ms after the last
// keystroke), the server's pages of 20 loaded as the list nears its end (on the list engine), and the loaded entries
// grouped by restock lot, one painted card per lot in a list view over `SerialRestockGroupModel`.
// Opened from the inventory tables' "View Serial Numbers" row action.
#pragma once

#include "screens/admin/inventory/widgets/serial_restock_group_list.h"
#include "shared/lists/paginated_list_controller.h"
#include "shared/models/json_id.h"
#include "shared/models/stock_models.h"
#include "shared/models/variant_models.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

class QLabel;
class QListView;
class QStackedLayout;
class QTimer;
class QToolButton;
class QVBoxLayout;

namespace tavoro {

class FormInput;
class OverlayRoute;
class QuickViewSidebarError;

// One variant's serial numbers, pages of 20 with the search's keyword (none while blank). Every
// failure reads "Failed to load serial numbers" (the REST client has toasted it).
class VariantSerialNumberPages : public PaginatedListController<StockSerialNumberEntry> {
 public:
  static constexpr int pageSize = 20;

  VariantSerialNumberPages(Id variantId, QObject* parent);

  // The keyword the next first page asks with.
  void setKeyword(QString keyword) { _keyword = std::move(keyword); }

  QCoro::Task<Page> fetchPage(QPointer<QObject> context, std::optional<Json> filters, QString keyword, qint64 limit,
                              qint64 page) override;

 protected:
  void _reportFailure(const std::exception_ptr& error) override;

 private:
  Id _variantId;
};

class VariantSerialNumbersSidebarBody : public QWidget {
  Q_OBJECT
 public:
  VariantSerialNumbersSidebarBody(std::optional<QString> productName, Id variantId, std::optional<QString> variantName,
                                  std::optional<QString> sku, QWidget* parent = nullptr);

  FormInput* searchField() const { return _search; }
  QListView* listView() const { return _list; }
  SerialRestockGroupModel* groupModel() const { return _model; }
  const QList<StockSerialNumberEntry>& entries() const { return _pages->items(); }
  // Before the first answer the panel counts as loading.
  bool isLoading() const { return _awaitingFirst || _pages->isLoading(); }
  bool isLoadingMore() const { return _pages->isLoadingMore(); }
  std::optional<QString> error() const;
  QString keyword() const { return _pages->keyword(); }
  int page() const { return int(_pages->page()); }
  // The shown state's name: "loading", "error", "empty" or "list".
  QString shownState() const;

  // The first page again (also the error's "Retry"), or the next one with `loadMore`.
  QCoro::Task<void> load(bool loadMore = false);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void _onSearchChanged(const QString& text);
  void _clearSearch();
  void _onScroll();
  void _rebuild();

  std::optional<QString> _productName;
  Id _variantId;
  std::optional<QString> _variantName;
  std::optional<QString> _sku;

  FormInput* _search = nullptr;
  QToolButton* _clear = nullptr;
  QTimer* _searchTimer = nullptr;
  QStackedLayout* _states = nullptr;
  QWidget* _loadingView = nullptr;
  QuickViewSidebarError* _errorView = nullptr;
  QLabel* _emptyView = nullptr;
  QWidget* _listHost = nullptr;
  QLabel* _summary = nullptr;
  SerialRestockGroupListView* _list = nullptr;
  SerialRestockGroupModel* _model = nullptr;

  VariantSerialNumberPages* _pages = nullptr;
  bool _awaitingFirst = true;
  bool _firstLoadStarted = false;
};

class VariantSerialNumbersSidebar {
 public:
  // The panel without its own header, 560 px wide at first and at least 420.
  static OverlayRoute* show(QWidget* context, std::optional<QString> productName, Id variantId,
                            std::optional<QString> variantName, std::optional<QString> sku = std::nullopt);
  // Nothing for a variant without an id.
  static OverlayRoute* showForVariant(QWidget* context, const Variant& variant);
};

}  // namespace tavoro
