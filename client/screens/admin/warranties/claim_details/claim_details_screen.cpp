/*
 * Builds the page of one claim and keeps it in step with the controller it leases. The constructor
 * sets up the controller and its stateChanged connection, buildContent makes the cards and,
 * without desktop chrome, the floating button, and sync redraws titles, body, cards and bar
 * buttons from the controller's state. Adding a note and deleting run as detached tasks that first
 * wait for a dialog, so each checks that the page still exists before it goes on.
 */
#include "screens/admin/warranties/claim_details/claim_details_screen.h"

#include <QHBoxLayout>
#include <QStackedWidget>

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/router/page_registry.h"
#include "screens/admin/shared/details_page_frame.h"
#include "screens/admin/warranties/claim_details/claim_details_controller.h"
#include "screens/admin/warranties/widgets/warranty_delete_action.h"
#include "screens/admin/warranties/widgets/warranty_details_frame.h"
#include "screens/admin/warranties/claim_details/widgets/claim_details_cards.h"
#include "screens/admin/warranties/widgets/warranty_note_dialog.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/dialog/warning_dialog.h"

namespace tavoro {

namespace {

const PageRegistration kClaimDetailsPage(QStringLiteral("ClaimDetailsScreen"),
                                         [](const PageRoute& route, QWidget* parent) -> QWidget* {
                                           return new ClaimDetailsScreen(route.params.value(QStringLiteral("claimId")),
                                                                         route.queryValue(QStringLiteral("title")), parent);
                                         });

// Room under the last card for the floating button.
constexpr int kClaimFabRoom = 72;

}  // namespace

// Answers true for an explicit yes alone: a dialog that closes without an answer gives an empty
// optional, which does not equal true.
QCoro::Task<bool> confirmClaimDelete(QWidget* context, std::optional<WarrantyClaim> claim) {
  const QString title = QStringLiteral("Delete Claim");
  const QString question = claimDeleteQuestion(claim);
  const std::optional<bool> confirmed = co_await showWarningDialog(context, title, question);
  co_return confirmed == true;
}

ClaimDetailsScreen::ClaimDetailsScreen(QString claimId, std::optional<QString> title, QWidget* parent)
    : WarrantyDetailsPage({QStringLiteral("claim_details"), kNotFound, {4, 3, 3}, QStringLiteral("loading a claim")},
                          parent),
      _claimId(std::move(claimId)),
      _routeTitle(std::move(title)) {
  // The tag has to exist before the lease below, which registers the controller under it.
  _tag = ClaimDetailsController::tagFor(ClaimDetailsController::kPagePrefix, _claimId, this);
  _ctrl = Locator::instance().lease(
      std::make_unique<ClaimDetailsController>(ClaimDetailsController::View::page, Id::ofText(_claimId)), _tag);
  _ctrl->bind(this);
  connect(_ctrl.get(), &ClaimDetailsController::stateChanged, this, &ClaimDetailsScreen::sync);
}

// Both candidates are trimmed before the test, so a claim number of blanks with the route title "
// Drill " gives "Drill".
QString ClaimDetailsScreen::_title() const {
  const std::optional<WarrantyClaim>& claim = _ctrl->claim();
  const QString number = claim ? claim->claimNumber.value_or(QString()).trimmed() : QString();
  if (!number.isEmpty()) return number;
  const QString passed = _routeTitle.value_or(QString()).trimmed();
  return passed.isEmpty() ? QStringLiteral("Claim Details") : passed;
}

// The delete has its own flag here, so the answer does not depend on whether deleteClaim also sets
// the controller's changed flag.
bool ClaimDetailsScreen::result() const { return _deleted || _ctrl->hasChanged(); }

QCoro::Task<void> ClaimDetailsScreen::loadRecord() { return _ctrl->load(); }

void ClaimDetailsScreen::buildContent() {
  QPointer<ClaimDetailsScreen> self{this};
  const bool desktop = usesDesktopChrome();
  // The button's height of 48 and its margin of 16 take 64 of the 72 kept free, so the last card
  // can scroll clear of it.
  _cards = new ClaimDetailsCards(_ctrl.get(), false, desktop ? 0 : kClaimFabRoom);
  frame().body->addWidget(_cards);

  if (!desktop) {
    _fab = new PrimaryButton(QStringLiteral("Add Note"), [self] {
      if (self) runDetached(self->_addNote(), QStringLiteral("adding a claim note"));
    }, this);
    _fab->setObjectName(QStringLiteral("claim_details_fab"));
    _fab->setLeadingIcon(AppIcon::eventNote);
    _fab->setButtonHeight(48);
    _fab->setElevation(3);
  }
}

void ClaimDetailsScreen::sync() {
  // The constructor connects this slot before buildContent has run, so a state change may come
  // while _cards is still null.
  if (!isBuilt()) return;
  const std::optional<WarrantyClaim>& claim = _ctrl->claim();
  frame().setTitles(_title(), claim ? claim->productName.value_or(QString()) : QString());
  frame().showBody(_ctrl->isLoading(), claim.has_value(), _cards);
  _cards->sync();
  if (_fab) {
    _fab->setVisible(claim.has_value());
    _fab->setEnabled(!_ctrl->isAddingNote());
    _fab->setLoading(_ctrl->isAddingNote());
    // Placed again after the loading state is set, because placeFab works from the current size
    // hint.
    placeFab();
  }

  // The bar buttons are built anew only when one of these three flags changes; a field save or a
  // new history leaves them in place. A shown claim with a note on its way gives 1, 0, 1.
  const QString key = QStringList{QString::number(claim.has_value()), QString::number(_ctrl->isDeleting()),
                                  QString::number(_ctrl->isAddingNote())}
                          .join(QChar(0x1f));
  if (key == actionsKey()) return;
  actionsKey() = key;
  clearWarrantyActions(frame().actions);
  // Nulled before the early return below, so without a claim both accessors answer null.
  _noteAction = nullptr;
  _deleteAction = nullptr;
  if (!claim) return;
  QPointer<ClaimDetailsScreen> self{this};
  if (usesDesktopChrome()) {
    auto* note = new CompactIconButton(AppIcon::eventNote);
    note->setObjectName(QStringLiteral("claim_details_add_note"));
    note->setToolTip(QStringLiteral("Add Note"));
    note->setAccessibleName(QStringLiteral("Add Note"));
    note->setIconColor(ColorsConfig::dynamicPrimary());
    note->setEnabled(!_ctrl->isAddingNote());
    connect(note, &QToolButton::clicked, this, [self] {
      if (self) runDetached(self->_addNote(), QStringLiteral("adding a claim note"));
    });
    frame().actions->addWidget(note);
    _noteAction = note;
  }
  QWidget* remove = warrantyDeleteAction(_ctrl->isDeleting(), QStringLiteral("claim_details_delete"),
                                         QStringLiteral("claim_details_deleting"),
                                         QStringLiteral("Delete claim"), [self] {
                                           if (self) runDetached(self->_delete(), QStringLiteral("deleting a claim"));
                                         });
  frame().actions->addWidget(remove);
  // The cast gives null when the helper returns a widget of another class, so deleteAction() can
  // be null even with a claim shown.
  _deleteAction = qobject_cast<CompactIconButton*>(remove);
}

QCoro::Task<void> ClaimDetailsScreen::_addNote() {
  QPointer<ClaimDetailsScreen> self{this};
  if (_ctrl->isAddingNote()) co_return;
  const std::optional<QString> text = co_await WarrantyNoteDialog::show(this);
  // The page may have been closed while the dialog was open, hence the test of self before _ctrl
  // is used; an empty text means the dialog was left without a note.
  if (!self || !text) co_return;
  const QString note = *text;
  // A blank note sends nothing (the controller trims).
  co_await _ctrl->addNote(note);
}

QCoro::Task<void> ClaimDetailsScreen::_delete() {
  QPointer<ClaimDetailsScreen> self{this};
  if (_ctrl->isDeleting()) co_return;
  // A copy, since the controller may replace its claim while the dialog is open.
  const std::optional<WarrantyClaim> claim = _ctrl->claim();
  const bool confirmed = co_await confirmClaimDelete(this, claim);
  if (!self || !confirmed) co_return;
  const bool deleted = co_await _ctrl->deleteClaim();
  if (!self || !deleted) co_return;
  // Set before the pop, so result() is already true if it is asked for while the page closes.
  _deleted = true;
  popDetailsWithResult(this, QVariant(true), listPath);
}

void ClaimDetailsScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeFab();
}

// The button is a child of the page outside any layout, so it is positioned by hand, 16 from the
// right and bottom edges: a 140 by 48 button on a 400 by 800 page lands at 244, 736. Raising it
// keeps it above the cards.
void ClaimDetailsScreen::placeFab() {
  if (!_fab) return;
  _fab->adjustSize();
  const QSize size = _fab->sizeHint();
  _fab->setGeometry(width() - size.width() - 16, height() - size.height() - 16, size.width(), size.height());
  _fab->raise();
}

}  // namespace tavoro
