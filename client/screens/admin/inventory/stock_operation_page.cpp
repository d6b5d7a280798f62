/*
 * Builds the frame that holds a stock form: an app bar, a body that switches between the scrolled
 * form and a message, and a bottom area that depends on the layout. Both save buttons exist from
 * the start and are kept in step, so a layout change only switches visibility. StockSaveChrome
 * carries plain pointers to these controls while the widget tree owns them. The constructor builds
 * and places everything with saving disabled; from then on the page's save callback reaches the
 * buttons only through setSaveState, and place runs again on every resize and show.
 */
#include "screens/admin/inventory/stock_operation_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/config/colors_config.h"
#include "app/layout/app_layout.h"
#include "app/navigator/session_chrome.h"
#include "locator.h"
#include "shared/states/auth_state.h"
#include "widgets/shared/app_bar/app_back_button.h"
#include "widgets/shared/app_bar/app_bar.h"
#include "widgets/shared/app_bar/app_bar_breadcrumb.h"
#include "widgets/shared/app_bar/app_bar_primary_action.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/app_zelka_button.h"
#include "widgets/shared/buttons/app_button_metrics.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/edit_in_place/editable_detail_row.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/scaffolds/bottom_navigation_safe_area.h"

namespace tavoro {

QWidget* stockDetailsCard(const QString& title, const QList<std::pair<QString, QWidget*>>& rows) {
  auto* body = new QWidget();
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(16, 4, 16, 8);
  column->setSpacing(0);
  for (int i = 0; i < rows.size(); ++i) {
    // The divider goes in before each row except the first, so three rows get two lines and the
    // card neither starts nor ends with one.
    if (i > 0) {
      auto* line = new QWidget();
      line->setFixedHeight(1);
      // A plain QWidget paints its Window colour only with auto-fill on; without it the line would
      // take up its pixel but stay invisible.
      line->setAutoFillBackground(true);
      QPalette pal = line->palette();
      pal.setColor(QPalette::Window, ColorsConfig::dynamicBorder());
      line->setPalette(pal);
      column->addWidget(line);
    }
    auto* row = new EditableDetailRow(rows.at(i).first, rows.at(i).second, ColorsConfig::dynamicTextSecondary(), 110);
    row->setContentsMargins(0, 10, 0, 10);
    column->addWidget(row);
  }
  SectionCardOptions options;
  options.title = title;
  auto* card = new SectionCard(body, options);
  card->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  return card;
}

// Contains no suspension point that waits, so a callback can do its change synchronously and still
// return the task type its caller awaits.
QCoro::Task<void> stockOperationDone() { co_return; }

EditInPlaceDialogFieldParams stockNotesFieldParams(const QString& notes, EditInPlaceSave<QString> onSave) {
  EditInPlaceDialogFieldParams params;
  params.value = notes.trimmed();
  params.title = QStringLiteral("Edit Notes");
  params.emptyDisplayText = QStringLiteral("Add notes");
  params.minLines = 2;
  params.maxLines = 4;
  params.onSave = std::move(onSave);
  return params;
}

StockSaveChrome StockSaveChrome::build(std::function<void()> onSave, const QString& bottomIdentifier) {
  StockSaveChrome chrome;
  // The callback is copied here and moved into the bottom button on the next line. Swapping the
  // two without moving the std::move would leave the app bar button with a moved-from function.
  chrome.appBarSave = new AppBarPrimaryAction(QStringLiteral("Save"), onSave, AppIcon::check);
  chrome.bottomSave = new PrimaryButton(QStringLiteral("Save"), std::move(onSave));
  chrome.bottomSave->setSemanticsIdentifier(bottomIdentifier);
  chrome.bottomSave->setLeadingIcon(AppIcon::check);
  chrome.bottomSave->setButtonHeight(44);
  chrome.bottomSave->setBorderRadius(14);
  chrome.bottomSave->setButtonWidth(AppButtonMetrics::fillWidth);
  auto* bottomBox = new QWidget();
  auto* bottomColumn = new QVBoxLayout(bottomBox);
  bottomColumn->setContentsMargins(16, 12, 16, 12);
  bottomColumn->addWidget(chrome.bottomSave);
  chrome.bottomBar = safeBottomNavigationBar(ColorsConfig::dynamicSurface(), ColorsConfig::dynamicBorder(), bottomBox);
  return chrome;
}

// Exactly one of the two save controls is switched on. The breadcrumb is tested because build
// leaves it null until the page sets it; the other pointers must already come from build.
void StockSaveChrome::place(const QWidget* page) const {
  const bool desktop = AppLayout::useDesktopChrome(AppLayout::viewSize(page));
  appBarSave->setVisible(desktop);
  if (breadcrumb) breadcrumb->setVisible(desktop);
  bottomBar->setVisible(!desktop);
}

// isVisibleTo asks whether the button would show if the page did, so the answer follows the last
// place call even while the page itself is still hidden. isVisible would report false then and
// always pick the bottom button.
PrimaryButton* StockSaveChrome::shown(const QWidget* page) const {
  return appBarSave->isVisibleTo(page) ? static_cast<PrimaryButton*>(appBarSave) : bottomSave;
}

StockOperationPage::StockOperationPage(const QString& crumb, const QString& subtitle, const QString& submitIdentifier,
                                       std::function<void()> onSave, QWidget* parent)
    : QWidget(parent), _onSave(std::move(onSave)) {
  AuthState* auth = Locator::instance().find<AuthState>();
  const QColor primary = ColorsConfig::dynamicPrimary();
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, ColorsConfig::dynamicBackground());
  setPalette(pal);

  auto* back = new AppBackButton({}, primary);
  _title = new AppBarTitle(crumb, subtitle);
  _title->setObjectName(QStringLiteral("stock_operation_title"));
  _title->titleLabel()->setObjectName(QStringLiteral("stock_operation_title_text"));
  auto* titleRow = new QWidget();
  auto* titleLayout = new QHBoxLayout(titleRow);
  titleLayout->setContentsMargins(0, 0, 0, 0);
  titleLayout->addWidget(back);
  titleLayout->addWidget(_title, 1);

  // Built with an empty callback on purpose: setSaveState attaches _onSave once the page allows
  // saving.
  _save = StockSaveChrome::build({}, submitIdentifier);
  _save.appBarSave->setObjectName(QStringLiteral("stock_operation_save_action"));
  _save.bottomSave->setObjectName(submitIdentifier);
  auto* gap = new QWidget();
  gap->setFixedWidth(4);
  auto* zelka = new AppZelkaButton(primary);
  SessionChrome::follow(zelka, auth);
  auto* bar = new AppBar(titleRow, {_save.appBarSave, gap, zelka}, primary);
  bar->setObjectName(QStringLiteral("stock_operation_app_bar"));

  _scroll = new QScrollArea();
  _scroll->setWidgetResizable(true);
  _scroll->setFrameShape(QFrame::NoFrame);
  _message = new QLabel();
  _message->setObjectName(QStringLiteral("stock_operation_message"));
  _message->setAlignment(Qt::AlignCenter);
  _message->setWordWrap(true);
  _message->setStyleSheet(QStringLiteral("color: %1; font-size: 14px;").arg(ColorsConfig::dynamicTextSecondary().name()));
  _bodyStack = new QStackedWidget();
  _bodyStack->addWidget(_scroll);
  _bodyStack->addWidget(_message);

  // The breadcrumb callback holds a guarded pointer, so a click handled after the page is
  // destroyed does nothing instead of using a dead object.
  QPointer<StockOperationPage> self(this);
  auto* crumbs = new AppBreadcrumb({BreadcrumbItem{QStringLiteral("Inventory"),
                                                   [self] {
                                                     if (self) popOrGoPos(self, QStringLiteral("/pos/inventory"));
                                                   }},
                                    BreadcrumbItem{crumb, {}}});
  crumbs->setObjectName(QStringLiteral("stock_operation_breadcrumb"));
  SessionChrome::follow(crumbs, auth);
  // Must be set before the breadcrumb is added to the column and before place runs, as both read
  // it from _save.
  _save.breadcrumb = crumbs;

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(bar);
  column->addWidget(_bodyStack, 1);
  column->addWidget(_save.bottomBar);
  column->addWidget(_save.breadcrumb);
  // Runs after the column has made the bottom bar and the breadcrumb children of the page. Showing
  // them while they had no parent would open them as separate windows.
  _save.place(this);
  // Both buttons start idle and without an action; a page has to call setSaveState with enabled
  // true before Save does anything.
  setSaveState(false, false);
}

void StockOperationPage::setForm(QWidget* form) { kit::setSeeThroughContent(_scroll, form); }

// The form is only hidden behind the message, not removed, so what was entered is still there when
// an empty text brings it back.
void StockOperationPage::setBodyMessage(const QString& message) {
  _message->setText(message);
  _bodyStack->setCurrentWidget(message.isEmpty() ? static_cast<QWidget*>(_scroll) : _message);
}

// The accessible name is updated along with the text so that screen readers announce the new
// title. The subtitle label may be null, in which case the second line is skipped.
void StockOperationPage::setTitles(const QString& title, const QString& subtitle) {
  _title->titleLabel()->setText(title);
  _title->titleLabel()->setAccessibleName(title);
  if (auto* second = _title->subtitleLabel()) second->setText(subtitle);
}

// Busy and enabled are separate: busy drives the loading look, enabled decides whether the
// callback is attached. Passing enabled false replaces the callback with an empty function. Both
// buttons get the same state, so crossing the desktop threshold in the middle of a save shows the
// same progress on the other one.
void StockOperationPage::setSaveState(bool busy, bool enabled) {
  _enabled = enabled;
  for (PrimaryButton* button : {static_cast<PrimaryButton*>(_save.appBarSave), _save.bottomSave}) {
    button->setLoading(busy);
    button->setOnPressed(enabled ? _onSave : std::function<void()>());
  }
}

PrimaryButton* StockOperationPage::saveControl() const { return _save.shown(this); }

void StockOperationPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _save.place(this);
}

// The size known at construction can differ from the one at first display, so the layout choice is
// repeated here as well as on resize.
void StockOperationPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  _save.place(this);
}

}  // namespace tavoro
