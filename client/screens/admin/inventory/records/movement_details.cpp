/*
 * Shows one stock movement in two views, a sidebar panel and a routed page, both filled from the
 * same card descriptions. movementCards turns a movement into titles, labels and values, and each
 * view then makes its own kind of rows from them. The panel starts with the data of the list row,
 * replaces it once its loader has delivered the full movement, and rebuilds its content. The page
 * leaves loading, refreshing and the not-found state to InventoryRecordScreen and supplies just
 * the texts, the fetch and the body of a loaded record.
 */
#include "screens/admin/inventory/records/movement_details.h"

#include "app/config/colors_config.h"
#include "app/config/status_palette.h"
#include "app/helpers/detached_task.h"
#include "app/navigator/session_chrome.h"
#include "app/router/page_registry.h"
#include "locator.h"
#include "screens/admin/inventory/records/inventory_record_requests.h"
#include "screens/admin/inventory/inventory_util.h"
#include "screens/admin/inventory/records/record_view_parts.h"
#include "screens/admin/inventory/widgets/inventory_list_cards.h"
#include "shared/helpers/format_helper.h"
#include "shared/states/auth_state.h"
#include "widgets/shared/app_bar/app_bar_breadcrumb.h"
#include "widgets/shared/app_bar/app_refresh_action.h"
#include "widgets/shared/app_bar/app_zelka_button.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/detail/labeled_detail_row.h"
#include "widgets/shared/detail/quick_view_details_screen.h"
#include "widgets/shared/detail/quick_view_sidebar.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/sidebar/app_right_sidebar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace tavoro {

namespace {

// Constructing this constant at program start is what registers the page, so it is not called by
// name. The key "movementId" has to match the parameter name in the route, or the screen gets no
// usable id.
const PageRegistration kMovementDetailsPage(QStringLiteral("MovementDetailsScreen"),
                                            [](const PageRoute& route, QWidget* parent) -> QWidget* {
                                              return new MovementDetailsScreen(
                                                  Id::ofText(route.params.value(QStringLiteral("movementId"))),
                                                  parent);
                                            });

const QString kMovementNotFound = QStringLiteral("Movement not found");

// One label with its value. An absent value is kept as nullopt, not replaced by a text here,
// because the two views show it in different ways.
struct MovementField {
  QString label;
  std::optional<QString> value;
};

// A card described without widgets. The objectName is set on the section in both views, so the
// panel's card and the page's card share it.
struct MovementCard {
  QString title;
  QString objectName;
  std::vector<MovementField> fields;
};

// A missing user and one without a name end alike. An empty InventoryUserRef stands in for the
// missing user, so both yield the same placeholder, which is then turned into nullopt.
std::optional<QString> movementUserName(const std::optional<InventoryUserRef>& user) {
  // An empty name reads "—", which the rows show in their empty style.
  const QString name = user ? user->fullName() : InventoryUserRef{}.fullName();
  if (name == QStringLiteral("—")) return std::nullopt;
  return name;
}

// The three cards of both views; the page names the storage where the panel names the store.
std::vector<MovementCard> movementCards(const InventoryMovementDetail& m, bool withStorage) {
  // A movement without a variant gets an empty one, so the Product, Variant and SKU rows remain
  // and show no value.
  const InventoryVariantRef variant = m.variant.value_or(InventoryVariantRef{});
  MovementCard product{QStringLiteral("Product"), QStringLiteral("movement_product_card"),
                       {{QStringLiteral("Product"), variant.productName},
                        {QStringLiteral("Variant"), variant.name},
                        {QStringLiteral("SKU"), variant.sku}}};
  if (withStorage) {
    product.fields.push_back({QStringLiteral("Storage"), m.storage ? m.storage->name : std::nullopt});
  } else {
    product.fields.push_back({QStringLiteral("Store"), m.storeName()});
  }
  MovementCard info{QStringLiteral("Movement Info"), QStringLiteral("movement_info_card"),
                    {{QStringLiteral("Type"), m.typeLabel()},
                     {QStringLiteral("Reference Type"), m.referenceType},
                     {QStringLiteral("Reference Code"), m.reference},
                     {QStringLiteral("Reference Status"), m.referenceStatus}}};
  // Notes is the one row left out when blank; the other rows are always there, even without a
  // value.
  if (const auto notes = record_view::nonBlank(m.notes)) info.fields.push_back({QStringLiteral("Notes"), notes});
  MovementCard audit{QStringLiteral("Audit"), QStringLiteral("movement_audit_card"),
                     {{QStringLiteral("Performed By"), movementUserName(m.createdBy)},
                      {QStringLiteral("Date"), FormatHelper::dateTimeDetail(m.createdAt)}}};
  return {product, info, audit};
}

// "Before" (muted), "Change" (primary) and "After" (green), equal widths.
QWidget* movementQtyTiles(const InventoryMovementDetail& m) {
  // The three figures are shown as the movement carries them and are not calculated from one
  // another: a record with 10 before, a change of -3 and 7 after shows just those numbers, and so
  // would a record whose figures do not add up.
  auto* row = new QWidget();
  row->setObjectName(QStringLiteral("movement_qty_tiles"));
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(10);
  layout->addWidget(InventoryListCards::qtyStat(QStringLiteral("Before"), m.quantityBefore,
                                                ColorsConfig::dynamicTextSecondary(), row));
  layout->addWidget(InventoryListCards::qtyStat(QStringLiteral("Change"), m.quantity, ColorsConfig::dynamicPrimary(), row));
  layout->addWidget(InventoryListCards::qtyStat(QStringLiteral("After"), m.quantityAfter,
                                                StatusPalette::foreground(StatusTone::success), row));
  return row;
}

// Fits fetchMovement to the panel's loader, which passes a plain widget pointer. The pointer
// becomes a QPointer in the call, and the id is held by value across the wait.
QCoro::Task<std::optional<InventoryMovementDetail>> movementFetch(QWidget* context, Id id) {
  co_return co_await inventory_records::fetchMovement(context, std::move(id));
}

}  // namespace

// ---- Sidebar ------------------------------------------------------------------------------------

InventoryMovementDetail MovementDetailsSidebarBody::_detailFromListItem(const InventoryMovementListItem& row) {
  // Storage, notes, reference code and reference status are not copied from the row. They keep
  // their defaults until the full movement replaces this one, so those fields can fill in after
  // the panel has opened.
  InventoryMovementDetail detail;
  detail.id = row.id;
  detail.movementType = row.movementType;
  detail.quantity = row.quantity;
  detail.quantityBefore = row.quantityBefore;
  detail.quantityAfter = row.quantityAfter;
  detail.createdAt = row.createdAt;
  detail.variant = row.variant;
  detail.createdBy = row.createdBy;
  detail.referenceType = row.referenceType;
  return detail;
}

// The row is asked as well because _shown is replaced by the fetched movement, which may come
// without a type label. The fixed text is used when neither has one, so the header is never blank.
QString MovementDetailsSidebarBody::_title(const InventoryMovementDetail& shown, const InventoryMovementListItem& row) {
  if (const QString own = shown.typeLabel().trimmed(); !own.isEmpty()) return own;
  if (const QString fromRow = row.typeLabel().trimmed(); !fromRow.isEmpty()) return fromRow;
  return QStringLiteral("Movement Details");
}

// Takes the first text that is not blank, from the most specific to the most general: with a blank
// SKU and the variant name "Large" the subtitle is "Large".
std::optional<QString> MovementDetailsSidebarBody::_subtitle(const InventoryMovementDetail& shown) {
  if (!shown.variant) return std::nullopt;
  for (const auto& text : {shown.variant->sku, shown.variant->name, shown.variant->productName}) {
    if (auto value = record_view::nonBlank(text)) return value;
  }
  return std::nullopt;
}

// _shown is made from _row, the member, since the parameter has been moved from by then. Members
// are initialized in the order the class declares them, so _row must stay declared before _shown.
MovementDetailsSidebarBody::MovementDetailsSidebarBody(InventoryMovementListItem row, Loader loader, QWidget* parent)
    : QWidget(parent), _row(std::move(row)), _loader(std::move(loader)), _shown(_detailFromListItem(_row)) {
  setObjectName(QStringLiteral("movement_details_sidebar"));
  // The layout has to exist before _rebuild, which adds the content through layout().
  record_view::column(this);
  _rebuild();
  // Starts after the row's content is in place, so the panel is filled while the request runs. An
  // empty loader means the row's data is all that is shown.
  if (_loader) runDetached(_load(), QStringLiteral("loading a stock movement"));
}

QCoro::Task<void> MovementDetailsSidebarBody::_load() {
  // Closing the panel can destroy this object during the wait below. The QPointer lives in the
  // coroutine and tells so afterwards, before a member is touched.
  QPointer<MovementDetailsSidebarBody> self{this};
  _loading = true;
  _error.reset();
  // A failure is toasted by the REST client; the row's data stays.
  auto read = co_await record_view::readRecord(_loader(this));
  if (!self) co_return;
  _loading = false;
  // The two texts keep a failed request apart from one that found nothing. _shown is handed over
  // to receive the record that was read.
  _error = record_view::takeRead(std::move(read), _shown, QStringLiteral("Failed to load movement details"),
                                 kMovementNotFound);
  // After an error there is nothing new to draw, so the widgets already on screen are left alone.
  if (!_error) _rebuild();
}

void MovementDetailsSidebarBody::_rebuild() {
  // The old content is freed by the event loop, not at once, so a signal handler still running
  // inside it does not lose its widget. The first call has none to remove.
  if (_content) _content->deleteLater();
  auto* header = new QuickViewSidebarHeader({AppIcon::swapHorizontal, _title(_shown, _row), _subtitle(_shown)});
  QList<QWidget*> cards{movementQtyTiles(_shown)};
  for (const MovementCard& card : movementCards(_shown, false)) {
    std::vector<QWidget*> rows;
    for (const MovementField& field : card.fields) {
      rows.push_back(new QuickViewDetailRow(field.label, new QuickViewValue(field.value), 120));
    }
    auto* section = new SectionCard(new QuickViewDetailRows(rows), {.title = card.title});
    section->setObjectName(card.objectName);
    cards << section;
  }
  _content = new QuickViewSidebarScaffold(header, new QuickViewSidebarCards(cards), this);
  layout()->addWidget(_content);
}

OverlayRoute* MovementDetailsSidebar::show(QWidget* context, const InventoryMovementListItem& row, std::optional<Id> id) {
  // An id that is given wins over the row's own. If the result is no id at all, the loader stays
  // empty and the panel sends no request.
  const Id loadId = id.value_or(row.id);
  MovementDetailsSidebarBody::Loader loader;
  if (!loadId.isNone()) {
    // The id is captured by value because the loader is kept in the panel and outlives this call.
    // The panel itself is passed in as the context of the request.
    loader = [loadId](QWidget* panel) { return movementFetch(panel, loadId); };
  }
  AppRightSidebarOptions options;
  // The panel brings its own header with the type and subtitle, so the sidebar's would be a second
  // one.
  options.includeHeader = false;
  options.initialWidth = 560;
  options.minWidth = 420;
  return AppRightSidebar::open(context, new MovementDetailsSidebarBody(row, std::move(loader)), options);
}

OverlayRoute* MovementDetailsSidebar::showForMovement(QWidget* context, const InventoryMovementListItem& row) {
  // Comes to the same as show without an id, which falls back to row.id.
  return show(context, row, row.id);
}

// ---- Page ---------------------------------------------------------------------------------------

MovementDetailsScreen::MovementDetailsScreen(Id movementId, QWidget* parent)
    : InventoryRecordScreen(std::move(movementId),
                            {QStringLiteral("movement_details_screen"), QStringLiteral("Movement Details"),
                             QStringLiteral("movement_refresh"), QStringLiteral("movement_skeleton"), {4, 3},
                             kMovementNotFound, QStringLiteral("movement_not_found"),
                             QStringLiteral("loading a stock movement")},
                            inventory_records::fetchMovement, parent) {}

// Called by the base class's _rebuild once a record is there. The rebuild in the base constructor
// still finds _loading true and shows the skeleton, so this override is not needed before the
// object is complete.
QWidget* MovementDetailsScreen::recordBody(const InventoryMovementDetail& movement) {
  const QColor valueColor = ColorsConfig::dynamicTextPrimary();
  const QColor labelColor = ColorsConfig::dynamicTextSecondary();
  // Made without a parent: the scroll area takes it over at the end, and the page's stack then
  // takes the scroll area.
  auto* list = new QWidget();
  QVBoxLayout* listColumn = record_view::column(list, 16);
  listColumn->setContentsMargins(16, 16, 16, 24);
  listColumn->addWidget(movementQtyTiles(movement));
  for (const MovementCard& card : movementCards(movement, true)) {
    std::vector<QWidget*> rows;
    for (const MovementField& field : card.fields) {
      rows.push_back(new LabeledDetailRow(field.label, displayInventoryValue(field.value), valueColor, labelColor,
                                          {.labelWidth = 130}));
    }
    auto* section = new SectionCard(new LabeledDetailRows(rows), {.title = card.title});
    section->setObjectName(card.objectName);
    listColumn->addWidget(section);
  }
  // Takes up the spare height of a tall window, so the cards keep their own height and stay at the
  // top.
  listColumn->addStretch(1);
  return inventoryRecordScroll(list, QStringLiteral("movement_list"));
}

}  // namespace tavoro
