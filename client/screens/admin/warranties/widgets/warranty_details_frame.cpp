/*
 * Builds the widgets that warranty pages and quick views share, and switches them between loading,
 * not found and found. A build function lays its parts out once and returns a small struct of
 * plain pointers; the caller keeps it and calls `showBody` as its state changes. These pointers
 * are not guarded, so the struct must not be used after its page or panel is gone. Actions and
 * slot contents that depend on the record are replaced, not updated: the old widget is hidden at
 * once and deleted later.
 */
#include "screens/admin/warranties/widgets/warranty_details_frame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/config/colors_config.h"
#include "screens/admin/shared/details_page_frame.h"
#include "screens/admin/warranties/widgets/warranty_delete_action.h"
#include "widgets/shared/app_bar/app_bar.h"
#include "widgets/shared/app_bar/app_bar_breadcrumb.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/detail/quick_view_sidebar.h"
#include "widgets/shared/edit_in_place/edit_in_place_value_display.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/status_pill.h"

namespace tavoro {

WarrantyValueSlot::WarrantyValueSlot(QWidget* parent) : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
}

// Gives up the held child and shows `child`, which must be another widget; null leaves the slot
// empty. Deletion waits for the event loop, so a child can be replaced from its own click handler,
// and hiding it first keeps old and new from showing together meanwhile.
void WarrantyValueSlot::setChild(QWidget* child) {
  if (_child) {
    _child->hide();
    _child->deleteLater();
  }
  _child = child;
  if (child) layout()->addWidget(child);
}

// `cards` must have no layout yet, and `scroll` must not be null, as it is written
// unconditionally. A `bottomRoom` of 80 gives a bottom margin of 104.
QVBoxLayout* warrantyCardsColumn(QWidget* cards, const QString& scrollName, const QString& contentName, int bottomRoom,
                                 QScrollArea** scroll) {
  auto* outer = new QVBoxLayout(cards);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* area = new QScrollArea();
  area->setObjectName(scrollName);
  // The content follows the viewport's width, which matters because the horizontal scroll bar is
  // off.
  area->setWidgetResizable(true);
  area->setFrameShape(QFrame::NoFrame);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area->viewport()->setAutoFillBackground(false);
  outer->addWidget(area);
  auto* content = new QWidget();
  content->setObjectName(contentName);
  content->setAutoFillBackground(false);
  // The layout has to be on the content before `setWidget`; QScrollArea does not show a content
  // whose layout comes later.
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(16, 16, 16, 24 + bottomRoom);
  column->setSpacing(16);
  area->setWidget(content);
  *scroll = area;
  return column;
}

SectionCard* warrantyCard(const QString& title, QWidget* body, const char* name, QWidget* trailing) {
  SectionCardOptions options;
  options.title = title;
  options.trailing = trailing;
  auto* card = new SectionCard(body, options);
  card->setObjectName(QString::fromLatin1(name));
  return card;
}

QWidget* warrantyDetailRow(const QString& label, QWidget* value, const char* name, int labelWidth) {
  auto* row = new QuickViewDetailRow(label, value, labelWidth);
  row->setObjectName(QString::fromLatin1(name));
  return row;
}

EditInPlaceTextStyle warrantyEditStyle(const QuickViewTextStyle& style) {
  return {.font = style.font(), .color = style.color, .lineHeight = style.lineHeight};
}

// The breadcrumb exists only with desktop chrome. Its sync reads the caller's title function, so
// the state behind that function must be up to date before this call.
void WarrantyDetailsFrame::setTitles(const QString& titleText, const QString& subtitle) const {
  title->setTexts(titleText, subtitle);
  if (breadcrumb) breadcrumb->sync();
}

// Loading wins here, so a reload hides a record already shown. `cards` is not put in the stack by
// the build function; the page must add it to `body` before it can be shown.
void WarrantyDetailsFrame::showBody(bool loading, bool found, QWidget* cards) const {
  if (loading) body->setCurrentWidget(skeleton);
  else if (!found || !cards) body->setCurrentWidget(notFound);
  else body->setCurrentWidget(cards);
}

WarrantyDetailsFrame buildWarrantyDetailsFrame(QWidget* page, bool desktop, const WarrantyDetailsFrameOptions& options) {
  const QColor primary = ColorsConfig::dynamicPrimary();
  const auto name = [&options](const char* part) { return options.prefix + QLatin1String(part); };
  WarrantyDetailsFrame frame;
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  const DetailsBarLead lead = detailsBarLead(options.back, options.title, name("_back"), name("_title"), primary);
  frame.title = lead.title;
  // The record's actions get a holder of their own, apart from refresh, so `clearWarrantyActions`
  // can empty that row without removing refresh.
  auto* actions = new QWidget();
  actions->setObjectName(name("_actions"));
  frame.actions = new QHBoxLayout(actions);
  frame.actions->setContentsMargins(0, 0, 0, 0);
  frame.actions->setSpacing(4);
  auto* end = new QWidget();
  auto* endRow = new QHBoxLayout(end);
  endRow->setContentsMargins(0, 0, 0, 0);
  endRow->setSpacing(4);
  addDetailsBarEnd(endRow, options.refresh, name("_refresh"), primary);
  auto* bar = new AppBar(lead.widget, {actions, end}, primary);
  bar->setObjectName(name("_app_bar"));
  column->addWidget(bar);

  frame.body = new QStackedWidget();
  frame.body->setObjectName(name("_body"));
  frame.skeleton = new QuickViewSidebarSkeleton(options.skeletonRows);
  frame.skeleton->setObjectName(name("_skeleton"));
  frame.body->addWidget(frame.skeleton);
  QLabel* notFound = makeLabel(options.notFound, LabelStyle(14).centred().coloured(ColorsConfig::dynamicTextSecondary()),
                               nullptr, name("_not_found"));
  notFound->setAlignment(Qt::AlignCenter);
  frame.notFound = notFound;
  frame.body->addWidget(notFound);
  // The stretch of 1 gives the body the spare height, and the breadcrumb added after it sits at
  // the bottom.
  column->addWidget(frame.body, 1);
  QPointer<QLabel> label{notFound};
  kit::onThemeChange(notFound, [label] {
    if (label) setLabelColor(label, ColorsConfig::dynamicTextSecondary());
  });

  if (desktop) {
    QPointer<QWidget> self{page};
    // Copied because the breadcrumb's function is kept and run after this call, when `options` may
    // be gone; `name` can hold a reference since it is used only during the build.
    const QString listPath = options.listPath;
    const std::function<QString()> current = options.breadcrumbTitle;
    frame.breadcrumb = new DetailsBreadcrumbSlot(
        [self, listPath, current]() -> QList<BreadcrumbItem> {
          if (!self) return {};
          const auto toList = [self, listPath] {
            // Leaves without a result: the list does not reload.
            if (self) popOrGoPos(self.data(), listPath);
          };
          return {BreadcrumbItem{QStringLiteral("Warranties"), toList}, BreadcrumbItem{current(), {}}};
        },
        name("_breadcrumb"));
    column->addWidget(frame.breadcrumb);
  }
  return frame;
}

// `takeAt` hands over the layout item but not its widget, so each is disposed of separately: the
// item at once, the widget later, as the click that led here may still be running in it.
void clearWarrantyActions(QHBoxLayout* row) {
  while (QLayoutItem* item = row->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      w->hide();
      w->deleteLater();
    }
    delete item;
  }
}

// Without a record there is neither pill nor delete action. `deleting` counts only together with
// `canDelete`, so the spinner is absent too when deletion is not allowed.
QuickViewSidebarHeader* warrantyQuickViewHeader(const WarrantyQuickViewHeaderOptions& options) {
  QuickViewSidebarHeaderConfig config;
  config.icon = options.icon;
  config.title = options.title;
  config.subtitle = options.subtitle;
  if (options.hasRecord) {
    auto* pill = StatusPill::forLabel(options.status);
    pill->setObjectName(options.pillName);
    config.status = pill;
    if (options.canDelete) config.actions << warrantyDeleteAction(options.deleting, options.deleteName, options.deletingName,
                                                           options.deleteLabel, options.onDelete);
  }
  config.onClose = options.onClose;
  auto* header = new QuickViewSidebarHeader(std::move(config));
  header->setObjectName(options.name);
  return header;
}

// The reverse order of the page frame: with `loading` and `found` both true the record stays in
// view here, while the page shows its skeleton.
void WarrantyQuickViewFrame::showBody(bool loading, bool found, QWidget* cards) const {
  if (found && cards) body->setCurrentWidget(cards);
  else if (loading) body->setCurrentWidget(skeleton);
  else body->setCurrentWidget(notFound);
}

// `cards` must not be null; it joins the stack here, so `showBody` can switch to it straight away.
WarrantyQuickViewFrame buildWarrantyQuickViewFrame(QWidget* panel, const QString& prefix,
                                                   const std::vector<int>& skeletonRows, const QString& notFound,
                                                   std::function<void()> retry, QWidget* cards) {
  WarrantyQuickViewFrame frame;
  frame.header = new WarrantyValueSlot();
  frame.body = new QStackedWidget();
  frame.body->setObjectName(prefix + QStringLiteral("_body"));
  frame.skeleton = new QuickViewSidebarSkeleton(skeletonRows);
  frame.skeleton->setObjectName(prefix + QStringLiteral("_skeleton"));
  frame.body->addWidget(frame.skeleton);
  // Read before the move below, since a moved-from std::function no longer tells reliably whether
  // it held a callback.
  const bool retries = static_cast<bool>(retry);
  frame.notFound = new QuickViewSidebarError(notFound, std::move(retry));
  frame.notFound->setObjectName(prefix + QStringLiteral("_not_found"));
  if (retries && frame.notFound->retryButton()) frame.notFound->retryButton()->setObjectName(prefix + QStringLiteral("_retry"));
  frame.body->addWidget(frame.notFound);
  frame.body->addWidget(cards);
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(new QuickViewSidebarScaffold(frame.header, frame.body));
  return frame;
}

// The result holds a plain bool, so whoever reads it must cast to exactly that type and allow for
// no value.
void closeWarrantyQuickView(QWidget* body, bool changed) {
  if (changed) closeRouteOf(body, std::any(true));
  else closeRouteOf(body);
}

}  // namespace tavoro
