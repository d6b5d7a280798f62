// Demo pages of the second half of the widget kit for the end-to-end tests:
// - "kit_date_range_list": a desktop list toolbar's "Date" range button over a list at
//   "/admin/<store>/kit-demo/search"; an applied period reloads it with "filters":
//   {"date_from", "date_to"} and shows the "Date: <period>" chip.
// - "kit_subscription": "open_subscription" opens the subscription sidebar over GET
//   "/admin/member-subscriptions/7" (the record under "subscription"), holding the last record it
//   read, as the subscriptions list does.
// - "kit_rich_text": the receipt header editor, saved with PATCH "/admin/settings/receipt-setting"
//   {"header_text": <stored text>}.
// - "kit_time_field": a time field starting its pickers at 9:14 AM; "demo_time_value" shows the
//   value it was given back.
#include <QLabel>
#include <QPointer>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <qcoro/qcorotask.h>

#include "app/helpers/detached_task.h"
#include "app/interceptor/api/api_request.h"
#include "app/interceptor/api/api_response.h"
#include "demo_page_registry.h"
#include "screens/admin/memberships/widgets/member_details_views.h"
#include "shared/date_range/app_date_range.h"
#include "shared/lists/search_list_controller.h"
#include "shared/models/json.h"
#include "shared/services/session_api.h"
#include "widgets/shared/date_range/app_date_range_picker.h"
#include "widgets/shared/filters/active_filters_bar.h"
#include "widgets/shared/forms/form_time_picker_field.h"
#include "widgets/shared/rich_text/wysiwyg_editor_panel.h"

namespace tavoro::e2e {

namespace {

struct DetailsDemoEntry {
  QString id;

  // dump() gives the JSON text of the id whatever its type, so the number 7 becomes "7", while a
  // JSON string would keep its quotes. at() throws when the key is absent.
  static DetailsDemoEntry fromJson(const Json& json) { return DetailsDemoEntry{QString::fromStdString(json.at("id").dump())}; }
  bool operator==(const DetailsDemoEntry& other) const = default;
};

QString detailsDemoStorePath(const QString& rest) {
  // The store id is read at the moment of the call. The list below gets its path once, in the
  // page's constructor, so an existing page does not follow a later change of store.
  return QStringLiteral("/admin/") + StoreBootstrapApi::_storeId().value_or(QString()) + rest;
}

class DateRangeListDemo : public QWidget {
 public:
  explicit DateRangeListDemo(QWidget* parent)
      : QWidget(parent),
        _list(detailsDemoStorePath(QStringLiteral("/kit-demo/search")), QStringLiteral("name"), QStringLiteral("ASC"),
              &DetailsDemoEntry::fromJson, this) {
    setObjectName(QStringLiteral("kit_date_range_list_demo"));
    auto* layout = new QVBoxLayout(this);
    auto* toolbar = new QHBoxLayout;
    _picker = new AppDateRangePicker(QStringLiteral("Date"), AppDateRange{}, AppDateRangePicker::listPresets(),
                                     AppDateRangePicker::allModes(), this);
    // The picker's changes go through apply(), the same route as removing the chip or clearing all
    // filters.
    _picker->setOnChanged([this](const AppDateRange& range) { apply(range); });
    toolbar->addWidget(_picker);
    toolbar->addStretch(1);
    layout->addLayout(toolbar);
    _chips = new ActiveFiltersBar({}, [this] { apply(AppDateRange{}); }, this);
    layout->addWidget(_chips);
    layout->addStretch(1);
    // The first load passes no filters at all, whereas apply() passes an object each time, even if
    // it is an empty one.
    runDetached(_list.load(this, std::nullopt, true), QStringLiteral("loading the date demo list"));
  }

 private:
  // Keeps three things in step: the picker's value, the chips and the loaded list. The callers
  // that clear the period pass a default range, so clearing has no path of its own.
  void apply(const AppDateRange& range) {
    _picker->setValue(range);
    _chips->setFilters(appDateRangeFilterChips(range, [this] { apply(AppDateRange{}); }));
    Json filters = Json::object();
    // start() and end() are dereferenced below, so both must be present. A range that is not
    // complete adds neither key, and the reload goes out with an empty filter object.
    if (range.isComplete()) {
      filters["date_from"] = range.start()->toString(Qt::ISODate).toStdString();
      filters["date_to"] = range.end()->toString(Qt::ISODate).toStdString();
    }
    runDetached(_list.load(this, filters, true), QStringLiteral("filtering the date demo list"));
  }

  SearchListController<DetailsDemoEntry> _list;
  AppDateRangePicker* _picker = nullptr;
  ActiveFiltersBar* _chips = nullptr;
};

class SubscriptionDemo : public QWidget {
 public:
  explicit SubscriptionDemo(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("kit_subscription_demo"));
    auto* layout = new QVBoxLayout(this);
    auto* open = new QPushButton(QStringLiteral("Open subscription"), this);
    open->setObjectName(QStringLiteral("open_subscription"));
    connect(open, &QPushButton::clicked, this, [this] {
      QPointer<SubscriptionDemo> self(this);
      // The sidebar calls this fetch whenever it needs the record, possibly after the page is
      // gone, so the lambda carries a QPointer instead of this.
      FetchSubscription fetch = [self](QPointer<QWidget> context) { return fetchSeven(self, std::move(context)); };
      // Passes the record held at the time of the click; before the first successful read that is
      // an empty optional.
      runDetached(SubscriptionDetailsSidebar::show(this, std::move(fetch), std::nullopt, _held),
                  QStringLiteral("the demo subscription sidebar"));
    });
    layout->addWidget(open);
    layout->addStretch(1);
  }

 private:
  // Static, so the coroutine has no hidden this that could dangle. Both pointers are taken by
  // value and therefore live in the coroutine's frame across the wait.
  static QCoro::Task<std::optional<MemberSubscription>> fetchSeven(QPointer<SubscriptionDemo> self,
                                                                   QPointer<QWidget> context) {
    ApiRequest<std::optional<MemberSubscription>> request;
    request.get(QStringLiteral("/admin/member-subscriptions/7"));
    request.toastOptions.showSuccessToast = false;
    request.onSuccess = [](const ApiResponse& response) -> std::optional<MemberSubscription> {
      // The const operator[] must not be asked for a key that is missing, so contains() has to
      // come first. A "subscription" that is null or otherwise not an object counts as no record.
      if (!response.data.contains("subscription") || !response.data["subscription"].is_object()) return std::nullopt;
      return MemberSubscription::fromJson(response.data["subscription"]);
    };
    std::optional<std::optional<MemberSubscription>> answer = co_await request.execute(QPointer<QObject>(context.data()));
    // Flattens two levels: the outer optional is empty when execute() yields no result, the inner
    // one when the response had no usable record. Callers see an empty optional for both.
    const std::optional<MemberSubscription> read = answer ? *answer : std::nullopt;
    // The page is checked again after the wait. An empty read leaves the earlier record in place,
    // and the result is still returned to the sidebar when the page has gone.
    if (self && read) self->_held = read;
    co_return read;
  }

  // Last record read successfully; fetchSeven() writes it and the next click hands it to the
  // sidebar.
  std::optional<MemberSubscription> _held;
};

QCoro::Task<void> saveReceiptHeader(QPointer<QObject> context, std::optional<QString> text) {
  ApiRequest<bool> request;
  request.patch(QStringLiteral("/admin/settings/receipt-setting"));
  // A missing text is sent as an explicit null, so the key is present in every request. The text
  // "Hello" gives {"header_text": "Hello"}, and no text gives {"header_text": null}.
  request.payload = Json{{"header_text", text ? Json(text->toStdString()) : Json(nullptr)}};
  request.onSuccess = [](const ApiResponse&) { return true; };
  // The result of execute() is not looked at below, so throwing is how this handler signals a
  // refused save, with the response's message.
  request.onError = [](const ApiResponse& response) -> bool { throw ApiException(response.message); };
  co_await request.execute(context);
}

class RichTextDemo : public QWidget {
 public:
  explicit RichTextDemo(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("kit_rich_text_demo"));
    auto* layout = new QVBoxLayout(this);
    QPointer<QObject> self(this);
    // The save callback returns the task itself, which lets the panel wait for the outcome. It
    // copies the QPointer into each save, so a save does not rely on the page still existing.
    layout->addWidget(new WysiwygEditorPanel(
        QString(), [self](std::optional<QString> text) { return saveReceiptHeader(self, std::move(text)); },
        QStringLiteral("Receipt header"), 160, this));
    layout->addStretch(1);
  }
};

class TimeFieldDemo : public QWidget {
 public:
  explicit TimeFieldDemo(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("kit_time_field_demo"));
    auto* layout = new QVBoxLayout(this);
    auto* field = new FormTimePickerField(QStringLiteral("Opening time"), QTime(9, 14), this);
    auto* shown = new QLabel(QStringLiteral("no time"), this);
    shown->setObjectName(QStringLiteral("demo_time_value"));
    // The handler puts the reported value back into the field as well as into the label, so both
    // show the same text. Until the first change the label reads "no time".
    field->setOnChanged([field, shown](const QString& value) {
      field->setValue(value);
      shown->setText(value);
    });
    layout->addWidget(field);
    layout->addWidget(shown);
    layout->addStretch(1);
  }
};

// The registry assigns by name, so each name here must stay unique among all pages: a reused one
// would replace the other page's factory without notice.
const DemoPageRegistration dateRangeListDemo{QStringLiteral("kit_date_range_list"),
                                             [](QWidget* parent) { return new DateRangeListDemo(parent); }};
const DemoPageRegistration subscriptionDemo{QStringLiteral("kit_subscription"),
                                            [](QWidget* parent) { return new SubscriptionDemo(parent); }};
const DemoPageRegistration richTextDemo{QStringLiteral("kit_rich_text"),
                                        [](QWidget* parent) { return new RichTextDemo(parent); }};
const DemoPageRegistration timeFieldDemo{QStringLiteral("kit_time_field"),
                                         [](QWidget* parent) { return new TimeFieldDemo(parent); }};

}  // namespace

}  // namespace tavoro::e2e
