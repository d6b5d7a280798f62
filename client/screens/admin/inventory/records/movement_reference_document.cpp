/*
 * Shows the document behind a stock movement in a details sheet and offers a way to fetch it
 * again. The sheet opens with a heading made from the movement row's reference type and label,
 * then load() fetches the document by movement id and stores either the document or a message.
 * _rebuild() turns that state into widgets, so state is set first and _rebuild() called after it.
 * It picks one of three views: loading, message with "Retry", or the document's cards. The
 * coroutines and the button hold a QPointer to the body, because the sheet can be closed while a
 * request is still running.
 */
#include "screens/admin/inventory/records/movement_reference_document.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "locator.h"
#include "screens/admin/inventory/records/inventory_record_requests.h"
#include "screens/admin/inventory/records/record_view_parts.h"
#include "screens/admin/inventory/movement_reference_rules.h"
#include "shared/states/auth_state.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/detail/quick_view_sidebar.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/overlay_colors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace tavoro {

namespace {

// One document line: a divider above unless first; the name and its muted SKU / extras line at the
// left, the quantity and (with amounts) the total and "@ unit price" at the right.
class ReferenceLineTile : public QWidget {
 public:
  // The top margin grows by the divider's own pixel, 10 for the first line and 11 for later ones,
  // so the text sits 10 below the edge or the divider in both cases.
  ReferenceLineTile(const MovementReferenceLine& line, bool isFirst, bool showAmounts)
      : _divider(!isFirst) {
    setObjectName(QStringLiteral("reference_line"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10 + (_divider ? 1 : 0), 12, 10);
    row->setSpacing(12);
    auto* left = new QVBoxLayout();
    left->setSpacing(2);
    left->addWidget(makeLabel(line.displayName(), LabelStyle(13, QFont::DemiBold).wrapped().coloured(overlay::text()),
                              this, QStringLiteral("reference_line_name")));
    if (const auto meta = movementReferenceLineMeta(line)) {
      left->addWidget(makeLabel(*meta, LabelStyle(12).wrapped().coloured(overlay::muted()), this,
                                QStringLiteral("reference_line_meta")));
    }
    // The left column takes the spare width, so long names wrap there and the quantity column
    // keeps to the right edge.
    row->addLayout(left, 1);
    auto* right = new QVBoxLayout();
    right->setSpacing(2);
    const auto endAligned = [](LabelStyle style) { return style.aligned(Qt::AlignRight | Qt::AlignVCenter); };
    right->addWidget(makeLabel(movementReferenceLineQuantity(line),
                               endAligned(LabelStyle(13, QFont::DemiBold).coloured(overlay::text())), this,
                               QStringLiteral("reference_line_quantity")));
    // The total and the unit price are tested separately, so a line that has one of them still
    // shows it. With showAmounts off neither appears, whatever the line holds.
    if (showAmounts && line.total) {
      right->addWidget(makeLabel(inventoryFormatMoney(line.total), endAligned(LabelStyle(12).coloured(overlay::muted())),
                                 this, QStringLiteral("reference_line_total")));
    }
    if (showAmounts && line.unitPrice) {
      right->addWidget(makeLabel(QStringLiteral("@ ") + inventoryFormatMoney(line.unitPrice),
                                 endAligned(LabelStyle(12).coloured(overlay::muted())), this,
                                 QStringLiteral("reference_line_unit_price")));
    }
    // Keeps the quantity level with the first line of the name when the left column is the taller
    // one.
    right->addStretch(1);
    row->addLayout(right);
  }

 protected:
  // Paints the divider inside the tile's own top pixel, the one the constructor added to the
  // margin. The dark colour is white with alpha int(0.12 * 255) = 30. The theme is read at each
  // paint, not stored.
  void paintEvent(QPaintEvent*) override {
    if (!_divider) return;
    QColor line = overlay::isDark() ? QColor(255, 255, 255, int(0.12 * 255)) : QColor(0xE2, 0xE8, 0xF0);
    QPainter(this).fillRect(QRect(0, 0, width(), 1), line);
  }

 private:
  bool _divider;
};

// A spacer that is added together with the card above it, so a section that is left out takes its
// gap with it.
QWidget* referenceGap() {
  auto* gap = new QWidget();
  gap->setFixedHeight(12);
  return gap;
}

// The callers check for empty rows first, so a card is not built with a title and nothing under
// it. The name becomes the object name that tells the two cards apart.
QWidget* referenceRowsCard(const std::vector<MovementReferenceRow>& rows, const QString& title, const QString& name) {
  QList<QWidget*> widgets;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    widgets << new DetailsMetaRow(rows[i].label, rows[i].value, i == 0, rows[i].emphasised);
  }
  auto* card = new DetailsMetaCard(widgets, title);
  card->setObjectName(name);
  return card;
}

// Runs before any document exists, hence the nullopt passed as the document; _rebuild() sets the
// heading again from the loaded one. Type and label are both optional strings and
// movementReferenceTitle takes them in the opposite order to this function, so the compiler would
// not notice a swap.
DetailsMetaSheetOptions referenceSheetOptions(bool asDialog, const std::optional<QString>& type,
                                              const std::optional<QString>& label) {
  DetailsMetaSheetOptions options;
  options.title = movementReferenceTitle(std::nullopt, label, type);
  options.subtitle = movementReferenceSubtitle(std::nullopt, type);
  options.initialSize = 1.0;
  options.maxSize = 1.0;
  options.fullHeight = true;
  options.icon = MovementReferenceDocumentBody::_icon(type);
  options.asDialog = asDialog;
  return options;
}

// Takes the pointer by value so that the coroutine frame holds its own copy and does not depend on
// the button's lambda.
QCoro::Task<void> referenceRetry(QPointer<MovementReferenceDocumentBody> body) {
  if (body) co_await body->load();
}

}  // namespace

// Static because referenceSheetOptions() needs it while the base class is still being built. Case
// counts: "sales order" gets the plain document icon, as does a missing type, which is compared as
// an empty string.
AppIcon MovementReferenceDocumentBody::_icon(const std::optional<QString>& referenceType) {
  const QString type = referenceType.value_or(QString());
  if (type == QStringLiteral("Sales Order") || type == QStringLiteral("Sales Return")) return AppIcon::receiptLong;
  if (type == QStringLiteral("Purchase Order")) return AppIcon::shoppingCart;
  if (type == QStringLiteral("Purchase Return")) return AppIcon::assignmentReturn;
  if (type == QStringLiteral("Goods Receipt")) return AppIcon::localShipping;
  if (type == QStringLiteral("Transfer Order")) return AppIcon::swapHorizontal;
  if (type == QStringLiteral("Stock Count")) return AppIcon::checklist;
  return AppIcon::description;
}

// The base class is initialised first, so the options read the type and label before they are
// moved into the members. The body must use the members, not the moved-from parameters.
MovementReferenceDocumentBody::MovementReferenceDocumentBody(Id movementId, bool asDialog,
                                                             std::optional<QString> referenceType,
                                                             std::optional<QString> referenceLabel, QWidget* parent)
    : DetailsMetaSheet(referenceSheetOptions(asDialog, referenceType, referenceLabel), parent),
      _movementId(std::move(movementId)),
      _referenceType(std::move(referenceType)),
      _referenceLabel(std::move(referenceLabel)) {
  setObjectName(QStringLiteral("movement_reference_sheet"));
  _rebuild();
  runDetached(load(), QStringLiteral("loading a movement's reference document"));
}

QCoro::Task<void> MovementReferenceDocumentBody::load() {
  // The sheet may be destroyed during the await, so this pointer lives in the coroutine frame and
  // is checked before any member is touched again.
  QPointer<MovementReferenceDocumentBody> self{this};
  _loading = true;
  _message.reset();
  _rebuild();
  // The request shows no toast of its own.
  auto read = co_await record_view::readRecord(inventory_records::fetchMovementReferenceDocument(this, _movementId));
  if (!self) co_return;
  _loading = false;
  // Assigned on failure too: readRecord then leaves the record empty, so a failed reload drops a
  // document loaded earlier.
  _document = std::move(read.record);
  // The failure is tested first because it also leaves no document, and would otherwise read as a
  // reference that has none.
  if (read.failed) {
    _message = QStringLiteral("Failed to load the reference document.");
  } else if (!_document) {
    _message = QStringLiteral("This reference has no document to show.");
  }
  _rebuild();
}

void MovementReferenceDocumentBody::_rebuild() {
  // The heading is set in all three states. A status of only spaces counts as none and gives no
  // pill.
  QWidget* pill = _document && record_view::nonBlank(_document->status) ? record_view::statusPill(_document->status)
                                                                        : nullptr;
  setHeading(movementReferenceTitle(_document, _referenceLabel, _referenceType),
             movementReferenceSubtitle(_document, _referenceType), pill);
  if (_loading) {
    auto* loading = new QuickViewSidebarLoading();
    loading->setObjectName(QStringLiteral("reference_loading"));
    loading->setMinimumHeight(160);
    setChildren({loading});
    return;
  }
  if (!_document) {
    auto* box = new QWidget();
    box->setObjectName(QStringLiteral("reference_message"));
    QVBoxLayout* column = record_view::column(box, 12);
    column->setContentsMargins(0, 32, 0, 32);
    auto* text = makeLabel(_message.value_or(QStringLiteral("Reference document not found")),
                           LabelStyle(14).centred().wrapped().coloured(overlay::muted()), box,
                           QStringLiteral("reference_message_text"));
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    // The button's handler captures a guarded pointer instead of this, and checks it at the click.
    QPointer<MovementReferenceDocumentBody> self(this);
    auto* retry = new OutlineButton(QStringLiteral("Retry"), [self] {
      if (self) runDetached(referenceRetry(self), QStringLiteral("reloading a movement's reference document"));
    });
    retry->setObjectName(QStringLiteral("reference_retry"));
    retry->setFixedSize(120, 40);
    column->addWidget(retry, 0, Qt::AlignHCenter);
    setChildren({box});
    return;
  }

  const MovementReferenceDocument& document = *_document;
  // Without an AuthState the rule is asked with no role. Its one answer serves both the line tiles
  // and the summary, so prices cannot be hidden in one and shown in the other.
  AuthState* auth = Locator::instance().find<AuthState>();
  const bool showAmounts = movementReferenceShowAmounts(document, auth ? auth->roleName() : std::nullopt);
  QList<QWidget*> children;
  if (const auto rows = movementReferenceDocumentRows(document); !rows.empty()) {
    children << referenceRowsCard(rows, QStringLiteral("Document"), QStringLiteral("reference_document_card"))
             << referenceGap();
  }
  if (!document.items.empty()) {
    children << makeLabel(QStringLiteral("Items (%1)").arg(document.items.size()),
                          LabelStyle(13, QFont::DemiBold).coloured(overlay::muted()), nullptr,
                          QStringLiteral("reference_items_title"));
    // Applies to the title label just appended, so it must stay directly after that append.
    children.back()->setContentsMargins(4, 0, 4, 8);
    QList<QWidget*> tiles;
    for (std::size_t i = 0; i < document.items.size(); ++i) {
      tiles << new ReferenceLineTile(document.items[i], i == 0, showAmounts);
    }
    auto* card = new DetailsMetaCard(tiles);
    card->setObjectName(QStringLiteral("reference_items_card"));
    children << card << referenceGap();
  }
  if (const auto rows = movementReferenceSummaryRows(document.totals, showAmounts); !rows.empty()) {
    children << referenceRowsCard(rows, QStringLiteral("Summary"), QStringLiteral("reference_summary_card"));
  }
  setChildren(children);
}

OverlayRoute* MovementReferenceDocumentSheet::showForMovement(QWidget* context, const InventoryMovementListItem& row) {
  // The builder lambda keeps copies of these three values, so it does not need the row to outlive
  // this call.
  const Id id = row.id;
  const std::optional<QString> type = row.referenceType;
  const std::optional<QString> label = row.referenceLabel();
  DetailsMetaPresentOptions options;
  options.dialogInMid = true;
  options.dialogWidth = 720;
  options.fullHeight = true;
  return DetailsMetaSheet::open(
      context,
      [id, type, label](bool asDialog) -> DetailsMetaSheet* {
        return new MovementReferenceDocumentBody(id, asDialog, type, label);
      },
      options);
}

}  // namespace tavoro
