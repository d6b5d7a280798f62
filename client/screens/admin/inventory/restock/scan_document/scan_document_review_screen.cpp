/*
 * Builds the review page from three cards and keeps them in step with the review's state. The
 * constructor creates the state first, then the cards, and hands both to the page frame, which
 * starts the loads. Each refreshCards call pushes the state's current values into the widgets;
 * edits travel the other way, through callbacks that call the state's setters. The callbacks hold
 * the state by guarded pointer, so one that fires after the state is gone does nothing.
 */
#include "screens/admin/inventory/restock/scan_document/scan_document_review_screen.h"

#include "app/config/colors_config.h"
#include "screens/admin/document_scan/scan_card_options.h"
#include "screens/admin/document_scan/scan_document_review_texts.h"
#include "screens/admin/inventory/restock/scan_document/scan_document_review_grid.h"
#include "screens/admin/inventory/restock/scan_document/scan_document_review_rows.h"
#include "screens/admin/inventory/restock/scan_document/scan_document_review_state.h"
#include "widgets/mobile/lists/line_item_list_view.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/edit_in_place/edit_in_place_fields.h"
#include "widgets/shared/edit_in_place/editable_detail_row.h"
#include "widgets/shared/label_factory.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace tavoro {

namespace {

// The picker's onSave has to return a task. The selection itself is only queued there, so this
// task has nothing to wait for.
QCoro::Task<void> reviewDone() { co_return; }

// State and query are taken by value, so the coroutine owns what it uses. A search that runs after
// the state is gone gives an empty list.
QCoro::Task<QList<InventorySupplierOption>> reviewSupplierSearch(QPointer<ScanDocumentReviewState> state, QString query) {
  if (!state) co_return QList<InventorySupplierOption>();
  co_return state->_searchSuppliers(query);
}

}  // namespace

QString scanDocumentSupplierText(const std::optional<InventorySupplierOption>& selected,
                                 const std::optional<ScannedSupplier>& newSupplier) {
  if (selected) {
    const QString name = selected->name.trimmed();
    return name.isEmpty() ? QStringLiteral("Unnamed supplier") : name;
  }
  if (newSupplier) return newSupplier->name;
  return QString();
}

std::optional<QString> scanDocumentSupplierCreationText(const std::optional<InventorySupplierOption>& selected,
                                                        const std::optional<ScannedSupplier>& newSupplier) {
  // Follows the rule sendCommit uses: the scanned supplier is sent for creation only while no
  // existing supplier is selected.
  if (selected || !newSupplier) return std::nullopt;
  const QString contact = newSupplier->contactSummary();
  if (contact.isEmpty()) return QStringLiteral("Not in your suppliers yet — it will be created.");
  return QStringLiteral("Will be created · ") + contact;
}

ScanDocumentReviewScreen::ScanDocumentReviewScreen(ScannedDocument document, QWidget* parent) : ScanReviewPage(parent) {
  // Must come before the cards: makeLineItemsCard and makeResultCard below read _state, and the
  // grid factory passes it on. The page is the state's parent and so deletes it.
  _state = new ScanDocumentReviewState(std::move(document), this);
  const QString prefix = QStringLiteral("restock_scan_review");
  ScanLineItemsOptions items;
  items.makeRows = [] { return new ScanDocumentReviewRowList(); };
  // Captures the page rather than the state, so _state is read at the moment the grid is made.
  items.makeGrid = [this] { return new ScanDocumentReviewGrid(_state); };
  items.emptyText = QStringLiteral("Nothing left to restock.");
  items.noteName = QStringLiteral("restock_scan_review_uncosted");
  items.noteStyle = LabelStyle(11).coloured(ColorsConfig::dynamicTextSecondary());
  items.editTask = QStringLiteral("editing a scanned line");
  items.addTask = QStringLiteral("adding a scanned line");
  QWidget* details = _detailsCard();
  QWidget* itemsCard = makeLineItemsCard(_state, prefix, std::move(items));
  QWidget* result = makeResultCard(_state->document(), prefix, true);

  ScanReviewPageOptions page;
  page.prefix = prefix;
  page.backName = QStringLiteral("restock_scan_review_back");
  page.title = QStringLiteral("Verify Items");
  page.subtitle = QStringLiteral("Check what was read before restocking");
  page.submitText = QStringLiteral("Submit Restock");
  page.submitName = QStringLiteral("restock_scan_review_submit");
  page.submitIcon = AppIcon::inventory;
  page.submitRadius = 14;
  page.submitTextColor = QColor(Qt::white);
  page.appBarSubmitName = QStringLiteral("restock_scan_review_submit_action");
  page.submitTask = QStringLiteral("submitting a scanned restock");
  setUpPage(_state, page, {details, itemsCard, result});  // the loads start after the first frame, side by side
}

QCoro::Task<bool> ScanDocumentReviewScreen::pushPage(QWidget* context, ScannedDocument document) {
  co_return co_await pushScanReviewPage(context, new ScanDocumentReviewScreen(std::move(document)));
}

// The cast is unchecked. It holds because makeGrid in the constructor creates this very type;
// another grid type there would have to change this too. The same goes for rowList and makeRows.
ScanDocumentReviewGrid* ScanDocumentReviewScreen::grid() const { return static_cast<ScanDocumentReviewGrid*>(lineGrid()); }

ScanDocumentReviewRowList* ScanDocumentReviewScreen::rowList() const {
  return static_cast<ScanDocumentReviewRowList*>(lineRows());
}

PressArea* ScanDocumentReviewScreen::addItemRow() const { return addRowButton(); }

// ---- the cards -----------------------------------------------------------------------------

QWidget* ScanDocumentReviewScreen::_detailsCard() {
  auto* box = new QWidget();
  auto* rows = new QVBoxLayout(box);
  rows->setContentsMargins(0, 0, 0, 8);
  rows->setSpacing(0);
  const QColor muted = ColorsConfig::dynamicTextSecondary();
  // Starts with empty parameters; the text, search and save callbacks arrive with the first
  // _refreshDetails.
  _supplier = new EditInPlaceSearchPickerField<InventorySupplierOption>({});
  _supplier->setObjectName(QStringLiteral("restock_scan_review_supplier"));
  rows->addWidget(new EditableDetailRow(QStringLiteral("Supplier"), _supplier, muted, labelWidth));
  _creation = makeLabel(QString(), LabelStyle(11).wrapped().coloured(muted), box,
                        QStringLiteral("restock_scan_review_supplier_creation"));
  // Under the supplier's value, in line with the field column.
  auto* creationRow = new QHBoxLayout();
  // The left margin is the row's 16 plus the label column: 16 + 130 = 146 pixels.
  creationRow->setContentsMargins(16 + labelWidth, 0, 16, 4);
  creationRow->addWidget(_creation);
  rows->addLayout(creationRow);
  _notesRows = addScanReferenceNotesRows(rows, QStringLiteral("restock_scan_review"), labelWidth);
  auto* card = new SectionCard(box, scanCardOptions(QStringLiteral("Receipt Details")));
  card->setObjectName(QStringLiteral("restock_scan_review_details"));
  return card;
}

void ScanDocumentReviewScreen::_refreshDetails() {
  const ScanDocumentReviewState& s = *_state;
  const QString supplierText = scanDocumentSupplierText(s.selectedSupplier(), s.newSupplier());
  const std::optional<QString> creation = scanDocumentSupplierCreationText(s.selectedSupplier(), s.newSupplier());
  // Only when what the rows show changed: a new value lays the card out and paints it again.
  const QChar gap(0x1f);
  // One string stands for all that the card shows. The separator keeps neighbouring texts apart,
  // so "ab" + "c" differs from "a" + "bc". The supplier's id is in it because two suppliers can
  // share a name. The tail is the two flags and the option count: not loading, submitting, 12
  // suppliers gives "0112". A value newly shown by this card must be added here, or its change
  // will not appear.
  const QString shown = supplierText + gap + creation.value_or(QString()) + gap +
                        (s.selectedSupplier() ? s.selectedSupplier()->id.toText() : QString()) + gap + s.referenceCode() +
                        gap + s.notes() + gap + QString::number(int(s.loadingSuppliers())) +
                        QString::number(int(s.submitting())) + QString::number(s.supplierOptions().size());
  // The first call gets past this, since _detailsShown starts empty while the built string holds
  // at least its separators.
  if (shown == _detailsShown) return;
  _detailsShown = shown;
  QPointer<ScanDocumentReviewState> state = _state;

  EditInPlaceSearchPickerFieldParams<InventorySupplierOption> supplier;
  supplier.valueText = supplierText;
  supplier.title = QStringLiteral("Select Supplier");
  supplier.placeholder = s.loadingSuppliers() ? QStringLiteral("Loading suppliers…") : QStringLiteral("Supplier is required");
  // An empty supplier is an error only once loading has ended; until then the scanned supplier may
  // still be found in the list.
  supplier.isError = !s.loadingSuppliers() && supplierText.trimmed().isEmpty();
  supplier.search = [state](QString query) { return reviewSupplierSearch(state, std::move(query)); };
  supplier.labelOf = [](const InventorySupplierOption& option) { return option.displayLabel(); };
  supplier.selected = s.selectedSupplier();
  // Keeping the field off while suppliers load also protects the user's choice, because
  // _loadSuppliers overwrites the selection when it finishes.
  supplier.enabled = !s.submitting() && !s.loadingSuppliers();
  supplier.onSave = [state](InventorySupplierOption option) {
    // After the picker's own step: the page is rebuilt on the next turn.
    if (state) {
      // The state is the timer's context object, so the call is dropped if the state dies first.
      // Submitting is tested inside the timer because a submission may start between the save and
      // this turn.
      QTimer::singleShot(0, state, [state, option] {
        if (state && !state->submitting()) state->selectSupplier(option);
      });
    }
    return reviewDone();
  };
  _supplier->setParams(std::move(supplier));
  _creation->setText(creation.value_or(QString()));
  // Hidden rather than left blank, so that the empty label takes no height under the supplier.
  _creation->setVisible(creation.has_value());

  setScanReferenceNotes(
      _notesRows, _state, s.referenceCode(), s.notes(), !s.submitting(),
      [state](QString text) {
        if (state) state->setReferenceCode(text);
      },
      [state](QString text) {
        if (state) state->setNotes(text);
      });
}

// ---- rebuilding ----------------------------------------------------------------------------

void ScanDocumentReviewScreen::refreshCards() {
  const ScanDocumentReviewState& s = *_state;
  // The details card skips itself when nothing it shows has changed; the line items are passed on
  // at every refresh, with an empty note when no line lacks a cost.
  _refreshDetails();
  refreshLineItems(scanDocumentUncostedText(s._uncostedCount()).value_or(QString()),
                   scanDocumentLineCountText(int(s.lines().size()), s.newLineCount()));
}

}  // namespace tavoro
