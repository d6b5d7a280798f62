/*
 * Shows a variant's serial numbers under a banner that offers to add the absent ones. The
 * constructor builds the widgets once; after that, each `changed` signal runs `_sync`, which
 * copies the controller's state into the banner, the button, the list and the stack of spinner,
 * empty text and list. The banner's layout is the one part that is rebuilt, when a resize moves
 * the tab between the wide and the narrow form. Movement of the scroll bar and changes of its
 * range both lead to `_onScroll`, which asks the controller for the next page near the end.
 */
#include "screens/admin/inventory/product_variant_details/widgets/product_variant_serial_numbers_tab.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/layout/app_layout.h"
#include "screens/admin/inventory/product_variant_details/product_variant_details_controller.h"
#include "screens/admin/inventory/widgets/add_serial_numbers_form.h"
#include "screens/admin/inventory/variant_stock_details_rules.h"
#include "screens/admin/inventory/widgets/serial_restock_group_list.h"
#include "widgets/shared/buttons/app_button_metrics.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/forms/field_spinner.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/scroll/pull_to_refresh.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tavoro {

namespace {

// The banner's box: the accent at 6 % with a 22 % border, radius 14.
class PvdSerialBanner : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The accent is read on each paint, so a repaint picks up a changed colour. The inset of half
    // a pixel keeps the 1 px border inside the widget.
    const QColor accent = ColorsConfig::dynamicPrimary();
    painter.setPen(QPen(ColorsConfig::withAlpha(accent, 0.22), 1));
    painter.setBrush(ColorsConfig::withAlpha(accent, 0.06));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
  }
};

}  // namespace

ProductVariantSerialNumbersTab::ProductVariantSerialNumbersTab(ProductVariantDetailsController* controller,
                                                               QWidget* parent)
    : QWidget(parent), _controller(controller) {
  setObjectName(QStringLiteral("product_variant_serial_numbers_tab"));
  const QColor muted = ColorsConfig::dynamicTextSecondary();
  auto* column = new QVBoxLayout(this);
  // There is no bottom margin, so the list runs to the lower edge of the tab.
  column->setContentsMargins(16, 16, 16, 0);
  column->setSpacing(14);

  _banner = new PvdSerialBanner(this);
  _banner->setObjectName(QStringLiteral("serial_coverage_banner"));
  _bannerIcon = new AppIconView(AppIcon::info, 22, _banner);
  // The member is a plain `QWidget*`, as the header doesn't know the icon type. The cast holds
  // because the line above has just created an `AppIconView`.
  static_cast<AppIconView*>(_bannerIcon)->setColor(ColorsConfig::dynamicPrimary());
  // The two labels share one container with its own layout, so `_layoutBanner` can move them as a
  // single item and their inner layout outlives each rebuild.
  _bannerTexts = new QWidget(_banner);
  auto* texts = new QVBoxLayout(_bannerTexts);
  texts->setContentsMargins(0, 0, 0, 0);
  texts->setSpacing(2);
  _bannerTitle = makeLabel(QString(), LabelStyle(14, QFont::Bold).wrapped(), _bannerTexts,
                           QStringLiteral("serial_coverage_missing"));
  _bannerSubtitle = makeLabel(QString(), LabelStyle(12).coloured(muted).wrapped(), _bannerTexts,
                              QStringLiteral("serial_coverage_recorded"));
  texts->addWidget(_bannerTitle);
  texts->addWidget(_bannerSubtitle);
  _add = new PrimaryButton(QStringLiteral("Add Serial Numbers"), [this] { _openAddSerialNumbers(); }, _banner);
  _add->setObjectName(QStringLiteral("add_serial_numbers_button"));
  _add->setButtonHeight(40);
  column->addWidget(_banner);

  _states = new QStackedWidget(this);
  _spinner = new QWidget(_states);
  auto* spinnerBox = new QVBoxLayout(_spinner);
  spinnerBox->addWidget(new FieldSpinner(28, _spinner), 0, Qt::AlignCenter);
  _spinner->setObjectName(QStringLiteral("serial_numbers_spinner"));
  auto* empty = makeLabel(QStringLiteral("No serial numbers found"), LabelStyle(14).centred().coloured(muted), _states,
                          QStringLiteral("serial_numbers_empty"));
  empty->setAlignment(Qt::AlignCenter);
  _empty = empty;
  _list = new SerialRestockGroupListView(_states);
  _list->setObjectName(QStringLiteral("variant_serial_numbers_list"));
  connect(_list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { _onScroll(); });
  new PullToRefresh(_list, PullToRefresh::calling(_controller.data(), [](ProductVariantDetailsController* c) {
                      return c->refresh();
                    }),
                    QStringLiteral("refreshing the variant"));
  // Changes of the range count as well, since content shorter than the view can't be scrolled. Its
  // maximum is 0, so 0 - 0 lies within the reach and the next page is requested without any
  // scrolling.
  connect(_list->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { _onScroll(); });
  _states->addWidget(_spinner);
  _states->addWidget(_empty);
  _states->addWidget(_list);
  // The stack takes all height the banner doesn't need, and the whole tab while the banner is
  // hidden.
  column->addWidget(_states, 1);

  if (_controller) connect(_controller, &ProductVariantDetailsController::changed, this, [this] { _sync(); });
  // This needs the icon, the texts and the button to exist, so it comes after all of them. `_sync`
  // then fills in the first state without waiting for a signal.
  _layoutBanner();
  _sync();
}

QAbstractButton* ProductVariantSerialNumbersTab::addButton() const { return _add; }

QListView* ProductVariantSerialNumbersTab::list() const { return _list; }

SerialRestockGroupModel* ProductVariantSerialNumbersTab::model() const { return _list->groupModel(); }

// Compares the current page with the known ones, so it reports what is on screen and not what the
// controller says.
QString ProductVariantSerialNumbersTab::shownState() const {
  QWidget* current = _states->currentWidget();
  if (current == _spinner) return QStringLiteral("spinner");
  if (current == _empty) return QStringLiteral("empty");
  return QStringLiteral("list");
}

void ProductVariantSerialNumbersTab::_sync() {
  // Without a controller the last state stays; if there never was one, that is the spinner, the
  // first page added to the stack.
  if (!_controller) return;
  const ProductVariantDetailsController& c = *_controller;
  const bool canAdd = c.canAddSerialNumbers();
  _banner->setVisible(canAdd);
  // The texts are set only while the banner shows; a hidden banner keeps old ones until
  // `canAddSerialNumbers` holds again.
  if (canAdd) {
    _bannerTitle->setText(serialCoverageMissingText(c.missingSerialNumberCount()));
    _bannerSubtitle->setText(serialCoverageRecordedText(c.serialNumbersTotal(), c.totalStockQuantity()));
  }
  _add->setLoading(c.isAddingSerialNumbers());
  _list->showEntries(c.serialNumbers(), c.isLoadingMoreSerialNumbers());
  // Entries win over loading: a refresh with serials present keeps the list. With none, loading
  // shows the spinner, and otherwise the empty text appears.
  if (c.serialNumbers().isEmpty()) _states->setCurrentWidget(c.isLoadingSerialNumbers() ? _spinner : _empty);
  else _states->setCurrentWidget(_list);
}

void ProductVariantSerialNumbersTab::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The layout is rebuilt only when the form changes, not on every resize step.
  if (AppLayout::isFullOrMid(AppLayout::viewSize(this)) != _bannerInRow) _layoutBanner();
}

void ProductVariantSerialNumbersTab::_layoutBanner() {
  _bannerInRow = AppLayout::isFullOrMid(AppLayout::viewSize(this));
  // A widget can hold only one layout, so the old one must go before the next is created on
  // `_banner`. Deleting it also removes the nested row of the narrow form, but not the icon, texts
  // or button, which belong to the banner. On the first call the pointer is null and nothing
  // happens.
  delete _bannerLayout;
  if (_bannerInRow) {
    auto* row = new QHBoxLayout(_banner);
    row->setContentsMargins(16, 14, 16, 14);
    row->setSpacing(12);
    row->addWidget(_bannerIcon, 0, Qt::AlignTop);
    row->addWidget(_bannerTexts, 1);
    row->addWidget(_add, 0, Qt::AlignVCenter);
    _add->setButtonWidth(190);
    _bannerLayout = row;
  } else {
    auto* stack = new QVBoxLayout(_banner);
    stack->setContentsMargins(16, 14, 16, 14);
    stack->setSpacing(12);
    auto* top = new QHBoxLayout();
    top->setSpacing(12);
    top->addWidget(_bannerIcon, 0, Qt::AlignTop);
    top->addWidget(_bannerTexts, 1);
    stack->addLayout(top);
    stack->addWidget(_add);
    _add->setButtonWidth(AppButtonMetrics::fillWidth);
    _bannerLayout = stack;
  }
}

void ProductVariantSerialNumbersTab::_onScroll() {
  // While the spinner or the empty text shows, the hidden list's scroll bar may still send
  // signals; they must not request pages.
  if (!_controller || _states->currentWidget() != _list) return;
  QScrollBar* bar = _list->verticalScrollBar();
  // With a maximum of 1000, a value of 880 leaves 120 and loads, while 879 leaves 121 and doesn't.
  // Each signal within the reach calls the controller again, as no flag is kept here.
  if (bar->maximum() - bar->value() <= loadMoreReach)
    runDetached(_controller->loadMoreSerialNumbers(), QStringLiteral("loading more serial numbers"));
}

OverlayRoute* ProductVariantSerialNumbersTab::_openAddSerialNumbers() {
  // Checks the controller itself because the button shows only the state of the last `_sync`.
  // While an earlier addition is running, no second form opens.
  if (!_controller || !_controller->canAddSerialNumbers() || _controller->isAddingSerialNumbers()) return nullptr;
  return AddSerialNumbersForm::open(this, _controller, _controller->missingSerialNumberCount());
}

}  // namespace tavoro
