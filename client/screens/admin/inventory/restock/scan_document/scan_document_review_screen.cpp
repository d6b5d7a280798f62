#include "screens/admin/inventory/restock/scan_document/scan_document_review_screen.h"
#include "screens/admin/document_scan/scan_step_kit.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/layout/app_layout.h"
#include "screens/admin/inventory/restock/scan_document/scan_document_review_grid.h"
#include "screens/admin/inventory/restock/scan_document/scan_document_review_rows.h"
#include "screens/admin/inventory/restock/scan_document/scan_document_review_state.h"
#include "screens/admin/document_scan/scan_card_options.h"
#include "screens/admin/document_scan/scan_review_page.h"
#include "screens/admin/document_scan/scan_review_parts.h"
#include "shared/helpers/format_helper.h"
#include "screens/admin/document_scan/scan_document_review_texts.h"
#include "widgets/shared/ai_disclaimer.h"
#include "widgets/shared/app_bar/app_bar.h"
#include "widgets/shared/app_bar/app_bar_primary_action.h"
#include "widgets/shared/buttons/app_button_metrics.h"
#include "widgets/shared/buttons/press_area.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/dialog/dialog_route.h"
#include "widgets/shared/divider_line.h"
#include "widgets/shared/edit_in_place/edit_in_place_fields.h"
#include "widgets/shared/edit_in_place/editable_detail_row.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/keyboard_conventions.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/responsive_host.h"
#include "widgets/shared/scaffolds/bottom_navigation_safe_area.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>


namespace tavoro {

namespace {

QCoro::Task<void> reviewDone() { co_return; }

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
  if (selected || !newSupplier) return std::nullopt;
  const QString contact = newSupplier->contactSummary();
  if (contact.isEmpty()) return QStringLiteral("Not in your suppliers yet — it will be created.");
  return QStringLiteral("Will be created · ") + contact;
}

ScanDocumentReviewScreen::ScanDocumentReviewScreen(ScannedDocument document, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("restock_scan_review_screen"));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, ColorsConfig::dynamicBackground());
  setPalette(pal);
  _state = new ScanDocumentReviewState(std::move(document), this);

  QPointer<ScanDocumentReviewState> state = _state;
  _appBarSubmit = new AppBarPrimaryAction(QStringLiteral("Submit Restock"), [this] { _runSubmit(); }, AppIcon::inventory);
  _appBarSubmit->setSemanticsIdentifier(QStringLiteral("restock_scan_review_submit_action"));
  AppBar* bar = makeScanAppBar(
      QStringLiteral("restock_scan_review_back"), [state] {
        if (state) state->leave();
      },
      QStringLiteral("Verify Items"), QStringLiteral("Check what was read before restocking"),
      QStringLiteral("restock_scan_review_app_bar"), {_appBarSubmit});

  QScrollArea* scroll =
      makeScanCardsScroll(QStringLiteral("restock_scan_review_scroll"), {_detailsCard(), _itemsCard(), _resultCard()});

  _bottomSubmit = new PrimaryButton(QStringLiteral("Submit Restock"), [this] { _runSubmit(); });
  kit::setDefaultAction(_bottomSubmit);
  _bottomSubmit->setSemanticsIdentifier(QStringLiteral("restock_scan_review_submit"));
  _bottomSubmit->setLeadingIcon(AppIcon::inventory);
  _bottomSubmit->setButtonHeight(40);
  _bottomSubmit->setBorderRadius(14);
  _bottomSubmit->setTextColor(QColor(Qt::white));
  _bottomSubmit->setButtonWidth(AppButtonMetrics::fillWidth);
  auto* bottomBox = new QWidget();
  auto* bottomColumn = new QVBoxLayout(bottomBox);
  bottomColumn->setContentsMargins(16, 12, 16, 12);
  bottomColumn->addWidget(_bottomSubmit);
  _bottomBar = safeBottomNavigationBar(ColorsConfig::dynamicSurface(), ColorsConfig::dynamicBorder(), bottomBox);
  _bottomBar->setObjectName(QStringLiteral("restock_scan_review_bottom_bar"));

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(bar);
  column->addWidget(scroll, 1);
  column->addWidget(_bottomBar);

  connect(_state, &ScanDocumentReviewState::changed, this, &ScanDocumentReviewScreen::refresh);
  followScanReview(this, _state);  // the loads start after the first frame, side by side
  _placeSubmit();
  refresh();
}

QCoro::Task<bool> ScanDocumentReviewScreen::pushPage(QWidget* context, ScannedDocument document) {
  co_return co_await pushScanReviewPage(context, new ScanDocumentReviewScreen(std::move(document)));
}

bool ScanDocumentReviewScreen::isDesktop() const { return _itemsHost && _itemsHost->isDesktop(); }

PrimaryButton* ScanDocumentReviewScreen::submitControl() const {
  return _appBarSubmit->isVisibleTo(this) ? static_cast<PrimaryButton*>(_appBarSubmit) : _bottomSubmit;
}

void ScanDocumentReviewScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  _placeSubmit();
}

void ScanDocumentReviewScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _placeSubmit();
}

void ScanDocumentReviewScreen::_placeSubmit() {
  const bool desktop = AppLayout::useDesktopChrome(AppLayout::viewSize(this));
  _appBarSubmit->setVisible(desktop);
  _bottomBar->setVisible(!desktop);
}

void ScanDocumentReviewScreen::_runSubmit() {
  if (!_state || _state->submitting()) return;
  runDetached(_state->_submit(), QStringLiteral("submitting a scanned restock"));
}

// ---- the cards -----------------------------------------------------------------------------

QWidget* ScanDocumentReviewScreen::_detailsCard() {
  auto* box = new QWidget();
  auto* rows = new QVBoxLayout(box);
  rows->setContentsMargins(0, 0, 0, 8);
  rows->setSpacing(0);
  const QColor muted = ColorsConfig::dynamicTextSecondary();
  _supplier = new EditInPlaceSearchPickerField<InventorySupplierOption>({});
  _supplier->setObjectName(QStringLiteral("restock_scan_review_supplier"));
  rows->addWidget(new EditableDetailRow(QStringLiteral("Supplier"), _supplier, muted, labelWidth));
  _creation = makeLabel(QString(), LabelStyle(11).wrapped().coloured(muted), box,
                        QStringLiteral("restock_scan_review_supplier_creation"));
  // Under the supplier's value, in line with the field column.
  auto* creationRow = new QHBoxLayout();
  creationRow->setContentsMargins(16 + labelWidth, 0, 16, 4);
  creationRow->addWidget(_creation);
  rows->addLayout(creationRow);
  _reference = new EditInPlaceDialogField({});
  _reference->setObjectName(QStringLiteral("restock_scan_review_reference"));
  rows->addWidget(new EditableDetailRow(QStringLiteral("Reference Code"), _reference, muted, labelWidth));
  _notes = new EditInPlaceDialogField({});
  _notes->setObjectName(QStringLiteral("restock_scan_review_notes"));
  rows->addWidget(new EditableDetailRow(QStringLiteral("Notes"), _notes, muted, labelWidth));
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
  const QString shown = supplierText + gap + creation.value_or(QString()) + gap +
                        (s.selectedSupplier() ? s.selectedSupplier()->id.toText() : QString()) + gap + s.referenceCode() +
                        gap + s.notes() + gap + QString::number(int(s.loadingSuppliers())) +
                        QString::number(int(s.submitting())) + QString::number(s.supplierOptions().size());
  if (shown == _detailsShown) return;
  _detailsShown = shown;
  QPointer<ScanDocumentReviewState> state = _state;

  EditInPlaceSearchPickerFieldParams<InventorySupplierOption> supplier;
  supplier.valueText = supplierText;
  supplier.title = QStringLiteral("Select Supplier");
  supplier.placeholder = s.loadingSuppliers() ? QStringLiteral("Loading suppliers…") : QStringLiteral("Supplier is required");
  supplier.isError = !s.loadingSuppliers() && supplierText.trimmed().isEmpty();
  supplier.search = [state](QString query) { return reviewSupplierSearch(state, std::move(query)); };
  supplier.labelOf = [](const InventorySupplierOption& option) { return option.displayLabel(); };
  supplier.selected = s.selectedSupplier();
  supplier.enabled = !s.submitting() && !s.loadingSuppliers();
  supplier.onSave = [state](InventorySupplierOption option) {
    // After the picker's own step: the page is rebuilt on the next turn.
    if (state) {
      QTimer::singleShot(0, state, [state, option] {
        if (state && !state->submitting()) state->selectSupplier(option);
      });
    }
    return reviewDone();
  };
  _supplier->setParams(std::move(supplier));
  _creation->setText(creation.value_or(QString()));
  _creation->setVisible(creation.has_value());

  EditInPlaceDialogFieldParams reference;
  reference.value = s.referenceCode();
  reference.title = QStringLiteral("Edit Reference Code");
  reference.emptyDisplayText = QStringLiteral("From the document");
  reference.enabled = !s.submitting();
  reference.onSave = [state](QString text) {
    if (state) {
      QTimer::singleShot(0, state, [state, text] {
        if (state) state->setReferenceCode(text.trimmed());
      });
    }
    return reviewDone();
  };
  _reference->setParams(std::move(reference));

  EditInPlaceDialogFieldParams notes;
  notes.value = s.notes();
  notes.title = QStringLiteral("Edit Notes");
  notes.emptyDisplayText = QStringLiteral("No notes");
  notes.minLines = 2;
  notes.maxLines = 5;
  notes.enabled = !s.submitting();
  notes.onSave = [state](QString text) {
    if (state) {
      QTimer::singleShot(0, state, [state, text] {
        if (state) state->setNotes(text.trimmed());
      });
    }
    return reviewDone();
  };
  _notes->setParams(std::move(notes));
}

QWidget* ScanDocumentReviewScreen::_itemsCard() {
  const ScanItemsCard items = makeScanItemsCard(
      QStringLiteral("restock_scan_review"), [this] { return _phoneItems(); }, [this] { return _desktopItems(); },
      QStringLiteral("restock_scan_review_uncosted"), LabelStyle(11).coloured(ColorsConfig::dynamicTextSecondary()));
  _itemsHost = items.host;
  connect(_itemsHost, &ResponsiveHost::modeChanged, this, [this] { refresh(); });
  _grandTotal = items.totals.total;
  _uncosted = items.totals.note;
  return items.card;
}

QWidget* ScanDocumentReviewScreen::_phoneItems() {
  _rows = new ScanDocumentReviewRowList();
  QPointer<ScanDocumentReviewState> state = _state;
  ScanPhoneItemActions actions;
  actions.canEdit = [state] { return state && !state->submitting(); };
  actions.open = [state](ScannedDocumentLine line) {
    runDetached(state->_editLine(std::move(line)), QStringLiteral("editing a scanned line"));
  };
  actions.remove = [state](ScannedDocumentLine line) {
    state->_removeItem(line);
  };
  actions.add = [state] { runDetached(state->_addItemViaSheet(), QStringLiteral("adding a scanned line")); };
  const ScanPhoneItems items =
      makeScanPhoneItems(QStringLiteral("restock_scan_review"), _rows, QStringLiteral("Nothing left to restock."), actions);
  _emptyRows = items.empty;
  _addRow = items.addRow;
  return items.box;
}

QWidget* ScanDocumentReviewScreen::_desktopItems() {
  _grid = new ScanDocumentReviewGrid(_state);
  return _grid;
}

QWidget* ScanDocumentReviewScreen::_resultCard() {
  const ScanResultCard result = makeScanResultCard(_state->document(), QStringLiteral("restock_scan_review"), true);
  _lineCount = result.lineCount;
  return result.card;
}

// ---- rebuilding ----------------------------------------------------------------------------

void ScanDocumentReviewScreen::_refreshItems() {
  const ScanDocumentReviewState& s = *_state;
  if (isDesktop()) {
    if (_grid) _grid->refresh();
  } else if (_rows) {
    _rows->rowModel()->setLines(s.lines());
    _rows->fitAllRows();
    _rows->setVisible(!s.lines().empty());
    _rows->setInteractive(!s.submitting());
    _emptyRows->setVisible(s.lines().empty());
    _addRow->setEnabled(!s.submitting());
  }
  _grandTotal->setText(FormatHelper::currency(s._grandTotalValue()));
  const std::optional<QString> uncosted = scanDocumentUncostedText(s._uncostedCount());
  _uncosted->setText(uncosted.value_or(QString()));
  _uncosted->setVisible(uncosted.has_value());
  _lineCount->setText(scanDocumentLineCountText(int(s.lines().size()), s.newLineCount()));
}

void ScanDocumentReviewScreen::refresh() {
  if (!_state) return;
  _refreshDetails();
  _refreshItems();
  const bool submitting = _state->submitting();
  for (PrimaryButton* button : {static_cast<PrimaryButton*>(_appBarSubmit), _bottomSubmit}) {
    button->setLoading(submitting);
    button->setOnPressed(submitting ? std::function<void()>() : std::function<void()>([this] { _runSubmit(); }));
  }
}

}  // namespace tavoro
