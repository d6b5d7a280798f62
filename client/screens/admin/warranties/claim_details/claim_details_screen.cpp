#include "screens/admin/warranties/claim_details/claim_details_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/router/page_registry.h"
#include "screens/admin/shared/details_page_frame.h"
#include "screens/admin/warranties/claim_details/claim_details_controller.h"
#include "screens/admin/warranties/widgets/warranty_delete_action.h"
#include "screens/admin/warranties/claim_details/widgets/claim_details_cards.h"
#include "screens/admin/warranties/widgets/warranty_note_dialog.h"
#include "widgets/shared/app_bar/app_bar.h"
#include "widgets/shared/app_bar/app_bar_breadcrumb.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/detail/quick_view_sidebar.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/kit_metrics.h"
#include "widgets/shared/label_factory.h"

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

ClaimDetailsScreen::ClaimDetailsScreen(QString claimId, std::optional<QString> title, QWidget* parent)
    : QWidget(parent), _claimId(std::move(claimId)), _routeTitle(std::move(title)) {
  setObjectName(QStringLiteral("claim_details_screen"));
  setFocusPolicy(Qt::StrongFocus);
  kit::followPageBackground(this);
  _tag = ClaimDetailsController::tagFor(ClaimDetailsController::kPagePrefix, _claimId, this);
  _ctrl = Locator::instance().lease(
      std::make_unique<ClaimDetailsController>(ClaimDetailsController::View::page, Id::ofText(_claimId)), _tag);
  _ctrl->bind(this);
  connect(_ctrl.get(), &ClaimDetailsController::stateChanged, this, &ClaimDetailsScreen::sync);
  QPointer<ClaimDetailsScreen> self{this};
  onDetailsBackRequest(this, [self] {
    if (self) self->_popWithResult();
  });
}

QString ClaimDetailsScreen::_title() const {
  const std::optional<WarrantyClaim>& claim = _ctrl->claim();
  const QString number = claim ? claim->claimNumber.value_or(QString()).trimmed() : QString();
  if (!number.isEmpty()) return number;
  const QString passed = _routeTitle.value_or(QString()).trimmed();
  return passed.isEmpty() ? QStringLiteral("Claim Details") : passed;
}

bool ClaimDetailsScreen::result() const { return _deleted || _ctrl->hasChanged(); }

void ClaimDetailsScreen::_popWithResult() { popDetailsWithResult(this, QVariant(result()), listPath); }

void ClaimDetailsScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (_built) return;
  build();
  QPointer<ClaimDetailsScreen> self{this};
  // The first load after the first frame.
  QTimer::singleShot(0, this, [self] {
    if (self) runDetached(self->_ctrl->load(), QStringLiteral("loading a claim"));
  });
  kit::onThemeChange(this, [self] {
    if (!self) return;
    self->_actionsKey.clear();
    setLabelColor(self->_notFound, ColorsConfig::dynamicTextSecondary());
    self->sync();
  });
}

void ClaimDetailsScreen::build() {
  _built = true;
  _desktop = kit::hasDesktopChrome(parentWidget() ? parentWidget() : this);
  const QColor primary = ColorsConfig::dynamicPrimary();
  QPointer<ClaimDetailsScreen> self{this};
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  const DetailsBarLead lead = detailsBarLead(
      [self] {
        if (self) self->_popWithResult();
      },
      _title(), QStringLiteral("claim_details_back"), QStringLiteral("claim_details_title"), primary);
  _titleBlock = lead.title;
  auto* actions = new QWidget();
  actions->setObjectName(QStringLiteral("claim_details_actions"));
  _actionsRow = new QHBoxLayout(actions);
  _actionsRow->setContentsMargins(0, 0, 0, 0);
  _actionsRow->setSpacing(4);
  auto* end = new QWidget();
  auto* endRow = new QHBoxLayout(end);
  endRow->setContentsMargins(0, 0, 0, 0);
  endRow->setSpacing(4);
  addDetailsBarEnd(
      endRow,
      [self]() -> QCoro::Task<void> {
        // Not a coroutine: hands back the load.
        if (!self) return []() -> QCoro::Task<void> { co_return; }();
        return self->_ctrl->load();
      },
      QStringLiteral("claim_details_refresh"), primary);
  auto* bar = new AppBar(lead.widget, {actions, end}, primary);
  bar->setObjectName(QStringLiteral("claim_details_app_bar"));
  column->addWidget(bar);

  _body = new QStackedWidget();
  _body->setObjectName(QStringLiteral("claim_details_body"));
  _skeleton = new QuickViewSidebarSkeleton({4, 3, 3});
  _skeleton->setObjectName(QStringLiteral("claim_details_skeleton"));
  _body->addWidget(_skeleton);
  _notFound = makeLabel(kNotFound, LabelStyle(14).centred().coloured(ColorsConfig::dynamicTextSecondary()), nullptr,
                        QStringLiteral("claim_details_not_found"));
  _notFound->setAlignment(Qt::AlignCenter);
  _body->addWidget(_notFound);
  _cards = new ClaimDetailsCards(_ctrl.get(), false, _desktop ? 0 : kClaimFabRoom);
  _body->addWidget(_cards);
  column->addWidget(_body, 1);

  if (!_desktop) {
    _fab = new PrimaryButton(QStringLiteral("Add Note"), [self] {
      if (self) runDetached(self->_addNote(), QStringLiteral("adding a claim note"));
    }, this);
    _fab->setObjectName(QStringLiteral("claim_details_fab"));
    _fab->setLeadingIcon(AppIcon::eventNote);
    _fab->setButtonHeight(48);
    _fab->setElevation(3);
  } else {
    _breadcrumb = new DetailsBreadcrumbSlot(
        [self]() -> QList<BreadcrumbItem> {
          if (!self) return {};
          const auto toList = [self] {
            // Leaves without a result: the list does not reload.
            if (self) popOrGoPos(self.data(), listPath);
          };
          return {BreadcrumbItem{QStringLiteral("Warranties"), toList}, BreadcrumbItem{self->_title(), {}}};
        },
        QStringLiteral("claim_details_breadcrumb"));
    column->addWidget(_breadcrumb);
  }
  sync();
}

void ClaimDetailsScreen::sync() {
  if (!_built) return;
  const std::optional<WarrantyClaim>& claim = _ctrl->claim();
  _titleBlock->setTexts(_title(), claim ? claim->productName.value_or(QString()) : QString());
  if (_breadcrumb) _breadcrumb->sync();
  if (_ctrl->isLoading()) _body->setCurrentWidget(_skeleton);
  else if (!claim) _body->setCurrentWidget(_notFound);
  else _body->setCurrentWidget(_cards);
  _cards->sync();
  if (_fab) {
    _fab->setVisible(claim.has_value());
    _fab->setEnabled(!_ctrl->isAddingNote());
    _fab->setLoading(_ctrl->isAddingNote());
    placeFab();
  }

  const QString key = QStringList{QString::number(claim.has_value()), QString::number(_ctrl->isDeleting()),
                                  QString::number(_ctrl->isAddingNote())}
                          .join(QChar(0x1f));
  if (key == _actionsKey) return;
  _actionsKey = key;
  while (QLayoutItem* item = _actionsRow->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      w->hide();
      w->deleteLater();
    }
    delete item;
  }
  _noteAction = nullptr;
  _deleteAction = nullptr;
  if (!claim) return;
  QPointer<ClaimDetailsScreen> self{this};
  if (_desktop) {
    auto* note = new CompactIconButton(AppIcon::eventNote);
    note->setObjectName(QStringLiteral("claim_details_add_note"));
    note->setToolTip(QStringLiteral("Add Note"));
    note->setIconColor(ColorsConfig::dynamicPrimary());
    note->setEnabled(!_ctrl->isAddingNote());
    connect(note, &QToolButton::clicked, this, [self] {
      if (self) runDetached(self->_addNote(), QStringLiteral("adding a claim note"));
    });
    _actionsRow->addWidget(note);
    _noteAction = note;
  }
  QWidget* remove = warrantyDeleteAction(_ctrl->isDeleting(), QStringLiteral("claim_details_delete"),
                                         QStringLiteral("claim_details_deleting"), [self] {
                                           if (self) runDetached(self->_delete(), QStringLiteral("deleting a claim"));
                                         });
  _actionsRow->addWidget(remove);
  _deleteAction = qobject_cast<CompactIconButton*>(remove);
}

QCoro::Task<void> ClaimDetailsScreen::_addNote() {
  QPointer<ClaimDetailsScreen> self{this};
  if (_ctrl->isAddingNote()) co_return;
  const std::optional<QString> text = co_await WarrantyNoteDialog::show(this);
  if (!self || !text) co_return;
  const QString note = *text;
  // A blank note sends nothing (the controller trims).
  co_await _ctrl->addNote(note);
}

QCoro::Task<void> ClaimDetailsScreen::_delete() {
  QPointer<ClaimDetailsScreen> self{this};
  if (_ctrl->isDeleting()) co_return;
  const QString title = QStringLiteral("Delete Claim");
  const QString question = claimDeleteQuestion(_ctrl->claim());
  const std::optional<bool> confirmed = co_await showWarningDialog(this, title, question);
  if (!self || confirmed != true) co_return;
  const bool deleted = co_await _ctrl->deleteClaim();
  if (!self || !deleted) co_return;
  _deleted = true;
  popDetailsWithResult(this, QVariant(true), listPath);
}

void ClaimDetailsScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeFab();
}

void ClaimDetailsScreen::placeFab() {
  if (!_fab) return;
  _fab->adjustSize();
  const QSize size = _fab->sizeHint();
  _fab->setGeometry(width() - size.width() - 16, height() - size.height() - 16, size.width(), size.height());
  _fab->raise();
}

}  // namespace tavoro
