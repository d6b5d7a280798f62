/*
 * Builds the plan choice and the check-in result as overlays and hands back what the user picked.
 * Each show function packs its content into a body builder, makes its footer buttons and awaits
 * `showScanOverlay`. From there `showScanOverlayValue` chooses sidebar or bottom sheet by the view
 * size, puts body and footer into one frame and waits for the route to close. Plan rows and
 * buttons answer by closing their own route with a `std::any`, whose held type must be exactly the
 * one the show function asked for, or the answer reads as a dismissal.
 */
#include "screens/admin/attendance/scan/scan_sheets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/config/colors_config.h"
#include "app/layout/app_layout.h"
#include "shared/helpers/format_helper.h"
#include "widgets/mobile/sheets/app_draggable_sheet.h"
#include "widgets/mobile/sheets/sheet_parts.h"
#include "widgets/shared/buttons/app_button_metrics.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/buttons/press_area.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/divider_line.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/overlay_colors.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/sidebar/app_right_sidebar.h"

namespace tavoro {

namespace {

constexpr double kScanSheetInitial = 0.7;
constexpr double kScanSheetMin = 0.4;
constexpr double kScanSheetMax = 0.95;

// Constructing the layout with the widget installs it, so the widget must not have a layout yet.
// Margins and spacing are set even when zero, because Qt would otherwise apply the style's
// defaults.
QVBoxLayout* scanColumn(QWidget* widget, QMargins margins = {}, int spacing = 0) {
  auto* layout = new QVBoxLayout(widget);
  layout->setContentsMargins(margins);
  layout->setSpacing(spacing);
  return layout;
}

// Body and footer in one column; the handle on top in the bottom sheet.
QWidget* scanOverlayFrame(const ScanOverlayBody& body, QWidget* footer, bool withHandle, QScrollArea** scrollOut) {
  // Made without a parent: the caller passes it to the sidebar or parents it to the sheet. The
  // footer becomes part of the frame once it is added to the layout below.
  auto* frame = new QWidget();
  frame->setObjectName(QStringLiteral("scan_overlay"));
  QVBoxLayout* column = scanColumn(frame);
  if (withHandle) column->addWidget(new SheetGrabHandle(ColorsConfig::dynamicBorder(), 10, 6, frame));
  auto* scroll = new QScrollArea(frame);
  scroll->setObjectName(QStringLiteral("scan_overlay_scroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  // The content follows the viewport's width, so wrapped labels break into lines, and it grows to
  // the viewport's height, which gives the bodies' closing stretch room to work.
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The body builder runs here, once per frame. A builder that returns null leaves the scroll area
  // empty.
  if (QWidget* content = body(scroll)) kit::setSeeThroughContent(scroll, content);
  // The only stretch in the column: the scroll area takes all spare height, and the footer keeps
  // its own height at the bottom.
  column->addWidget(scroll, 1);
  column->addWidget(makeDividerLine(frame, QStringLiteral("scan_overlay_footer_rule")));
  auto* footerBox = new QWidget(frame);
  QVBoxLayout* footerColumn = scanColumn(footerBox, QMargins(16, 12, 16, 16));
  footerColumn->addWidget(footer);
  column->addWidget(footerBox);
  *scrollOut = scroll;
  return frame;
}

// Text made here can be selected and copied, so the label handles mouse presses itself. Plan rows
// use plain `makeLabel` instead, as a press there has to choose the plan.
QLabel* scanLabel(const QString& text, const LabelStyle& style, const QString& objectName = {}) {
  QLabel* label = makeLabel(text, style, nullptr, objectName);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

// Folds missing and blank into none, so callers need one check: " A12 " gives "A12", "  " gives
// none.
std::optional<QString> scanTrimmed(const std::optional<QString>& text) {
  if (!text || text->trimmed().isEmpty()) return std::nullopt;
  return text->trimmed();
}

// The circle and the lines under it, centred.
QWidget* scanIdentity(ScanInitialsCircle* circle, const QList<QLabel*>& lines) {
  auto* block = new QWidget();
  QVBoxLayout* column = scanColumn(block, QMargins(0, 8, 0, 8), 6);
  column->addWidget(circle, 0, Qt::AlignHCenter);
  // Comes on top of the column's spacing of 6, so the first line sits 12 px below the circle while
  // the lines stay 6 px apart.
  column->addSpacing(6);
  for (QLabel* line : lines) {
    line->setAlignment(Qt::AlignHCenter);
    line->setWordWrap(true);
    column->addWidget(line);
  }
  return block;
}

// One offered plan: name, sessions, expiry and a chevron; a press closes the sheet with it.
QWidget* scanPlanRow(const MemberCheckInOption& option, int index) {
  auto* row = new PressArea();
  row->setObjectName(QStringLiteral("scan_plan:%1").arg(index));
  row->setCursor(Qt::PointingHandCursor);
  // Serves as the visible label and as the accessible name, since the press area carries no text
  // of its own.
  const QString name = option.subscription.plan ? option.subscription.plan->displayName() : QStringLiteral("Membership plan");
  row->setAccessibleName(name);
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(16, 12, 12, 12);
  line->setSpacing(12);
  auto* texts = new QWidget(row);
  // Covers the labels inside as well, so a press on the text reaches the row and counts as its
  // click. The chevron gets the same below.
  texts->setAttribute(Qt::WA_TransparentForMouseEvents);
  QVBoxLayout* column = scanColumn(texts, {}, 3);
  column->addWidget(makeLabel(name, LabelStyle(15, QFont::DemiBold).coloured(ColorsConfig::dynamicTextPrimary()).wrapped()));
  column->addWidget(makeLabel(option.sessionLabel(), LabelStyle(13).coloured(ColorsConfig::dynamicTextSecondary())));
  if (option.subscription.expiresAt) {
    column->addWidget(makeLabel(QStringLiteral("Expires ") + FormatHelper::dateTimeMedium(option.subscription.expiresAt),
                                LabelStyle(12).coloured(ColorsConfig::dynamicTextSecondary())));
  }
  line->addWidget(texts, 1);
  auto* chevron = new AppIconView(AppIcon::chevronRight, 22, row);
  chevron->setColor(ColorsConfig::dynamicTextSecondary());
  chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
  line->addWidget(chevron, 0, Qt::AlignVCenter);
  // `option` is a reference into the list held by the body builder, so the handler keeps its own
  // copy. The `std::any` must hold a `MemberCheckInOption`, the type `showScanPlanSelection` waits
  // for.
  QObject::connect(row, &QAbstractButton::clicked, row, [row, option] { closeRouteOf(row, std::any(option)); });
  return row;
}

// A "Check-in" card row: the label in a 120 px column, the value beside it.
QWidget* scanDetailRow(const QString& label, const QString& value) {
  auto* row = new QWidget();
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(16, 8, 16, 8);
  line->setSpacing(8);
  QLabel* labelText = scanLabel(label, LabelStyle(13).coloured(ColorsConfig::dynamicTextSecondary()));
  labelText->setFixedWidth(120);
  // Keeps the label level with the value's first line when a long value wraps.
  line->addWidget(labelText, 0, Qt::AlignTop);
  line->addWidget(scanLabel(value, LabelStyle(14, QFont::Medium).coloured(ColorsConfig::dynamicTextPrimary()).wrapped()), 1);
  return row;
}

QWidget* scanFooterRow(const QList<QWidget*>& buttons) {
  auto* row = new QWidget();
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(12);
  for (QWidget* button : buttons) {
    // Kit buttons are told to fill their cell. With equal stretch, one button spans the whole row
    // and two get half each.
    if (auto* kitButton = qobject_cast<AppButtonBase*>(button)) kitButton->setButtonWidth(AppButtonMetrics::fillWidth);
    line->addWidget(button, 1);
  }
  return row;
}

}  // namespace

ScanInitialsCircle::ScanInitialsCircle(QString initials, QColor fill, QColor border, QColor foreground, QWidget* parent)
    : QWidget(parent), _initials(std::move(initials)), _fill(fill), _border(border), _foreground(foreground) {
  setObjectName(QStringLiteral("scan_initials"));
  setFixedSize(72, 72);
}

void ScanInitialsCircle::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // An invalid border colour means a circle without an outline.
  painter.setPen(_border.isValid() ? QPen(_border, 1.5) : Qt::NoPen);
  painter.setBrush(_fill);
  // The 1.5 px pen reaches 0.75 px outside its path, so an inset of 1 px keeps the outline from
  // being cut off at the widget's edge.
  painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
  if (_initials.isEmpty()) {
    // Centres the 36 px icon in the 72 px circle: (72 - 36) / 2 = 18. The pixel ratio keeps it
    // sharp on dense screens.
    painter.drawPixmap(18, 18, AppIcons::pixmap(AppIcon::person, 36, _foreground, devicePixelRatioF()));
    return;
  }
  QFont font = this->font();
  font.setPixelSize(26);
  font.setWeight(QFont::Bold);
  painter.setFont(font);
  painter.setPen(_foreground);
  painter.drawText(rect(), Qt::AlignCenter, _initials);
}

QCoro::Task<std::any> showScanOverlayValue(QWidget* context, ScanOverlayBody body, QWidget* footer,
                                           std::type_index resultType) {
  // The footer has no parent yet and was handed over by the caller, so it must be deleted here.
  // The body is still just a function and has built nothing. The empty value reads as a dismissal.
  if (!context) {
    delete footer;
    co_return std::any();
  }
  QPointer<OverlayRoute> route;
  QScrollArea* scroll = nullptr;
  if (AppLayout::isFullOrMid(AppLayout::viewSize(context))) {
    QWidget* frame = scanOverlayFrame(body, footer, false, &scroll);
    AppRightSidebarOptions options;
    options.includeHeader = false;
    options.initialWidth = 560;
    options.minWidth = 420;
    // Opening suspends this coroutine, and either widget may be destroyed in the meantime; the
    // guarded pointers then turn null instead of dangling.
    QPointer<QWidget> contextRef(context);
    QPointer<QWidget> frameRef(frame);
    route = co_await AppRightSidebar::openAfterTurn(contextRef, frameRef, std::move(options), resultType);
  } else {
    AppDraggableSheetOptions options;
    options.initialSize = kScanSheetInitial;
    options.minSize = kScanSheetMin;
    options.maxSize = kScanSheetMax;
    options.backgroundColor = overlay::surface();
    // `body` and `scroll` are captured by reference into this coroutine's frame, so the builder
    // may run only while the coroutine is alive, which the wait at the end covers. It is good for
    // one call: a second would pull the one footer out of the first frame.
    options.fillBuilder = [&body, footer, &scroll](AppDraggableSheet* sheet) -> QWidget* {
      QWidget* frame = scanOverlayFrame(body, footer, true, &scroll);
      frame->setParent(sheet);
      // A drag on the body moves the sheet first.
      sheet->setScrollBody(scroll);
      return frame;
    };
    route = AppDraggableSheet::open(context, new AppDraggableSheet(std::move(options)), resultType);
  }
  co_return co_await awaitOverlay(route);
}

QCoro::Task<std::optional<MemberCheckInOption>> showScanPlanSelection(QWidget* context,
                                                                      MemberCheckInResolveResult resolveResult) {
  const QColor primary = ColorsConfig::dynamicPrimary();
  const Customer customer = resolveResult.customer;
  const std::vector<MemberCheckInOption> options = resolveResult.subscriptions;
  // Runs later, inside `showScanOverlayValue`, so it carries copies of the data instead of
  // references to this function's locals.
  ScanOverlayBody body = [customer, options, primary](QScrollArea*) -> QWidget* {
    auto* content = new QWidget();
    content->setObjectName(QStringLiteral("scan_plan_sheet"));
    QVBoxLayout* column = scanColumn(content, QMargins(16, 16, 16, 16), 12);
    const std::optional<QString> name = scanTrimmed(customer.name);
    QList<QLabel*> lines;
    lines << scanLabel(name.value_or(QStringLiteral("Member")),
                       LabelStyle(20, QFont::Bold).coloured(ColorsConfig::dynamicTextPrimary()), QStringLiteral("scan_plan_name"));
    if (const std::optional<QString> code = scanTrimmed(customer.code))
      lines << scanLabel(*code, LabelStyle(14).coloured(ColorsConfig::dynamicTextSecondary()), QStringLiteral("scan_plan_code"));
    lines << scanLabel(QStringLiteral("Select plan for today's visit"), LabelStyle(15, QFont::DemiBold).coloured(primary));
    lines << scanLabel(QStringLiteral("Multiple visits in one day count as one session."),
                       LabelStyle(13).coloured(ColorsConfig::dynamicTextSecondary()));
    auto* circle = new ScanInitialsCircle(ScanResult::_initials(name.value_or(QString())),
                                          ColorsConfig::withAlpha(primary, 0.12), ColorsConfig::withAlpha(primary, 0.3), primary);
    column->addWidget(scanIdentity(circle, lines));
    auto* rows = new QWidget();
    QVBoxLayout* rowColumn = scanColumn(rows);
    for (int i = 0; i < int(options.size()); ++i) {
      // Rules go between rows only: three plans get two.
      if (i > 0) rowColumn->addWidget(makeDividerLine(rows, QStringLiteral("scan_plan_rule")));
      rowColumn->addWidget(scanPlanRow(options[std::size_t(i)], i));
    }
    SectionCardOptions card;
    card.title = options.size() == 1 ? QStringLiteral("Plan") : QStringLiteral("Plans");
    auto* section = new SectionCard(rows, card);
    section->setObjectName(QStringLiteral("scan_plan_card"));
    column->addWidget(section);
    // Takes up spare height so the content stays at the top when the sheet is taller than it.
    column->addStretch(1);
    return content;
  };
  auto* cancel = new OutlineButton(QStringLiteral("Cancel"));
  cancel->setObjectName(QStringLiteral("scan_plan_cancel"));
  // Closes without a value, so the caller gets none, just as when the sheet is dismissed.
  cancel->setOnPressed([cancel] { closeRouteOf(cancel); });
  QWidget* footer = scanFooterRow({cancel});
  std::optional<MemberCheckInOption> chosen = co_await showScanOverlay<MemberCheckInOption>(context, std::move(body), footer);
  co_return chosen;
}

QCoro::Task<std::optional<ScanResultAction>> showScanResult(QWidget* context, ScanResult result) {
  ScanOverlayBody body = [result](QScrollArea*) -> QWidget* {
    auto* content = new QWidget();
    content->setObjectName(QStringLiteral("scan_result_sheet"));
    QVBoxLayout* column = scanColumn(content, QMargins(16, 16, 16, 16), 12);
    const QColor tone = StatusPalette::foreground(result.tone);
    const std::optional<QString> name = scanTrimmed(result.name);
    QList<QLabel*> lines;
    // Without a name the title becomes the heading; the title line in the tone colour is added
    // either way.
    lines << scanLabel(name.value_or(result.title), LabelStyle(20, QFont::Bold).coloured(ColorsConfig::dynamicTextPrimary()),
                       QStringLiteral("scan_result_name"));
    if (const std::optional<QString> code = scanTrimmed(result.code))
      lines << scanLabel(*code, LabelStyle(14).coloured(ColorsConfig::dynamicTextSecondary()), QStringLiteral("scan_result_code"));
    lines << scanLabel(result.title, LabelStyle(16, QFont::DemiBold).coloured(tone), QStringLiteral("scan_result_title"));
    if (const std::optional<QString> message = scanTrimmed(result.message))
      lines << scanLabel(*message, LabelStyle(14).coloured(ColorsConfig::dynamicTextSecondary()),
                         QStringLiteral("scan_result_message"));
    // As in the plan sheet, the name alone feeds the initials. Taken from the heading, "Check-in
    // failed" would show as "CF".
    auto* circle = new ScanInitialsCircle(ScanResult::_initials(name.value_or(QString())),
                                          StatusPalette::background(result.tone), StatusPalette::border(result.tone), tone);
    column->addWidget(scanIdentity(circle, lines));
    auto* rows = new QWidget();
    QVBoxLayout* rowColumn = scanColumn(rows, QMargins(0, 4, 0, 4));
    // Decides whether the card appears at all. With a time and "3 / 12" sessions but no plan,
    // expiry or remaining count, two rows are shown; a result without details shows no card.
    int shown = 0;
    for (const ScanResultDetail& detail : result.details) {
      const std::optional<QString> value = scanTrimmed(detail.value);
      if (!value) continue;
      QWidget* row = scanDetailRow(detail.label, *value);
      row->setObjectName(QStringLiteral("scan_result_detail:") + detail.label);
      rowColumn->addWidget(row);
      ++shown;
    }
    if (shown > 0) {
      SectionCardOptions card;
      card.title = QStringLiteral("Check-in");
      auto* section = new SectionCard(rows, card);
      section->setObjectName(QStringLiteral("scan_result_card"));
      column->addWidget(section);
    } else {
      // Never given to a card or layout, `rows` has no parent that would delete it.
      delete rows;
    }
    column->addStretch(1);
    return content;
  };
  QList<QWidget*> buttons;
  if (result.allowsScanAgain) {
    auto* again = new OutlineButton(QStringLiteral("Scan again"));
    again->setObjectName(QStringLiteral("scan_result_again"));
    // Must hold a `ScanResultAction`, as must "Done" below: `showScanOverlay` casts to exactly
    // that type and returns none for another.
    again->setOnPressed([again] { closeRouteOf(again, std::any(ScanResultAction::tryAgain)); });
    buttons << again;
  }
  auto* done = new PrimaryButton(QStringLiteral("Done"));
  done->setObjectName(QStringLiteral("scan_result_done"));
  done->setOnPressed([done] { closeRouteOf(done, std::any(ScanResultAction::done)); });
  buttons << done;
  QWidget* footer = scanFooterRow(buttons);
  std::optional<ScanResultAction> action = co_await showScanOverlay<ScanResultAction>(context, std::move(body), footer);
  co_return action;
}

}  // namespace tavoro
