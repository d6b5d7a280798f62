// Demo pages of the list kit for the end-to-end tests:
// - "kit_catalog_list": the catalogue list screen over a list of the lists' convention at
//   "/admin/<store>/kit-demo/search" (by "name", "ASC"), with a status filter and a name sort;
//   its filter values live here, as a screen's owner keeps them.
// - "kit_picker_field": a search picker field whose choices come from a server search at
//   "/admin/<store>/kit-demo/options"; "demo_picked" counts and names the picks.
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <qcoro/qcorotask.h>

#include "app/interceptor/api/api_request.h"
#include "demo_page_registry.h"
#include "screens/admin/shared/catalog_list_screen.h"
#include "shared/lists/search_list_controller.h"
#include "shared/models/json.h"
#include "shared/services/session_api.h"
#include "widgets/shared/cards/catalog_list_item_card.h"
#include "widgets/shared/forms/form_search_picker_field.h"

namespace tavoro::e2e {

namespace {

struct DemoEntry {
  QString id;
  QString name;

  // Both keys are required, since at() throws when one is missing, and "name" must be a JSON
  // string. {"id": 5, "name": "Tea"} becomes id "5" and name "Tea"; the id may be of another type
  // because dump() takes its JSON text.
  static DemoEntry fromJson(const Json& json) {
    return DemoEntry{QString::fromStdString(json.at("id").dump()), QString::fromStdString(json.at("name").get<std::string>())};
  }
  bool operator==(const DemoEntry& other) const = default;
};

// With the store id "12", "/kit-demo/search" becomes "/admin/12/kit-demo/search". Without a store
// id the middle part is empty.
QString storePath(const QString& rest) {
  return QStringLiteral("/admin/") + StoreBootstrapApi::_storeId().value_or(QString()) + rest;
}

// Handed to the list screen as the function that turns an entry into its card; the entry with id
// "5" gets the subtitle "Item 5".
CatalogListItemCardData demoCard(const DemoEntry& entry) {
  CatalogListItemCardData card;
  card.title = entry.name;
  card.subtitle = QStringLiteral("Item ") + entry.id;
  return card;
}

class CatalogListDemo : public QWidget {
 public:
  explicit CatalogListDemo(QWidget* parent)
      : QWidget(parent),
        _list(storePath(QStringLiteral("/kit-demo/search")), QStringLiteral("name"), QStringLiteral("ASC"),
              &DemoEntry::fromJson, this) {
    setObjectName(QStringLiteral("kit_catalog_list_demo"));
    CatalogListScreenOptions options;
    options.title = QStringLiteral("Demo items");
    options.subtitle = QStringLiteral("Kit list demo");
    options.searchHint = QStringLiteral("Search items...");
    options.emptyMessage = QStringLiteral("No items found");
    options.filterFields = {AppFilterField{QStringLiteral("status"), QStringLiteral("Status"),
                                           AppFilterFieldType::select,
                                           {QStringLiteral("Pending"), QStringLiteral("Completed")}}};
    options.sortOptions = {AppSortOption{QStringLiteral("name"), QStringLiteral("Name"), QStringLiteral("A to Z"),
                                         QStringLiteral("Z to A")}};
    // Changing and clearing share one handler; clearing is just a change to default values.
    options.onFiltersChanged = [this](const AppFilterValues& values) { filtersChanged(values); };
    options.onClearFilters = [this] { filtersChanged({}); };
    // The callbacks in the options use _screen, which is set only when create() returns, so they
    // count on not being called during it. The options are moved from here and must not be read
    // afterwards.
    _screen = CatalogListScreen::create<DemoEntry>(std::move(options), &_list, &demoCard,
                                                   [] { return catalogListItemSkeletonCardData(); }, {}, {}, this);
    auto* layout = new QVBoxLayout(this);
    // Without margins the screen reaches the edges of the page.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_screen);
  }

 private:
  // The screen gets the new values first and the reload is built from the same object, so the
  // filters shown and the filters requested agree.
  void filtersChanged(const AppFilterValues& values) {
    _screen->setFilterValues(values);
    runDetached(_list.load(this, values.toJson(), true), QStringLiteral("filtering the demo list"));
  }

  // Initialised before the constructor body runs, which then passes its address to the screen.
  SearchListController<DemoEntry> _list;
  CatalogListScreen* _screen = nullptr;
};

// The query is taken by value because the coroutine is suspended during the request and the
// caller's string may be gone by then.
QCoro::Task<QList<DemoEntry>> searchDemoOptions(QPointer<QObject> context, QString query) {
  ApiRequest<QList<DemoEntry>> request;
  request.post(storePath(QStringLiteral("/kit-demo/options")));
  request.payload = Json{{"keyword", query.toStdString()}};
  request.toastOptions = {true, false};
  // Converts the items in the order received. One item that DemoEntry::fromJson() rejects throws
  // out of the loop, so no partial list is returned; an empty array gives an empty list.
  request.onSuccess = [](const ApiResponse& response) {
    QList<DemoEntry> entries;
    for (const Json& item : response.data) entries << DemoEntry::fromJson(item);
    return entries;
  };
  std::optional<QList<DemoEntry>> answer = co_await request.execute(context);
  // No result from the request becomes an empty list, so the picker field receives the same value
  // as for a search without matches.
  co_return answer.value_or(QList<DemoEntry>{});
}

class PickerFieldDemo : public QWidget {
 public:
  explicit PickerFieldDemo(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("kit_picker_field_demo"));
    auto* layout = new QVBoxLayout(this);
    auto* field = new FormSearchPickerField<DemoEntry>(this);
    field->setSemanticsIdentifier(QStringLiteral("demo_picker_field"));
    field->setLabel(QStringLiteral("Item"));
    field->setHint(QStringLiteral("Select item"));
    field->setLabelOf([](const DemoEntry& entry) { return entry.name; });
    // Each search gets its own copy of the QPointer as its request context, so a search still
    // running does not hold a raw pointer to the page.
    field->setFetch([self = QPointer<QObject>(this)](QString query) { return searchDemoOptions(self, std::move(query)); });
    auto* picked = new QLabel(QStringLiteral("picked nothing"), this);
    picked->setObjectName(QStringLiteral("demo_picked"));
    // The counter belongs to the stored callback, which is why the lambda is mutable. It goes up
    // on each call, including one that clears the field: picking "Tea" shows "picked 1: Tea", and
    // clearing it next shows "picked 2: none".
    field->setOnChanged([field, picked, count = 0](const std::optional<DemoEntry>& entry) mutable {
      field->setValue(entry);
      picked->setText(QStringLiteral("picked %1: %2").arg(++count).arg(entry ? entry->name : QStringLiteral("none")));
    });
    layout->addWidget(field);
    layout->addWidget(picked);
    layout->addStretch(1);
  }
};

// The page is created only when the driver asks for it by this name; registering stores just the
// factory.
const DemoPageRegistration catalogListDemo{QStringLiteral("kit_catalog_list"),
                                           [](QWidget* parent) { return new CatalogListDemo(parent); }};
const DemoPageRegistration pickerFieldDemo{QStringLiteral("kit_picker_field"),
                                           [](QWidget* parent) { return new PickerFieldDemo(parent); }};

}  // namespace

}  // namespace tavoro::e2e
