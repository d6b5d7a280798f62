#include "screens/admin/attendance/add_attendance/add_attendance_dialog.h"

#include "app/config/colors_config.h"
#include "app/config/status_palette.h"
#include "app/helpers/detached_task.h"
#include "screens/admin/attendance/add_attendance/add_attendance_rules.h"
#include "shared/helpers/format_helper.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/dialog/dialog_footer.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/overlay_colors.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/progress_ring.h"

#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

namespace tavoro {

namespace {

constexpr int kAddAttendanceTilePadding = 14;
constexpr int kAddAttendanceChevron = 22;

QColor addAttendanceSecondaryText() { return ColorsConfig::dynamicTextSecondary(); }
QColor addAttendancePrimaryText() { return ColorsConfig::dynamicTextPrimary(); }

QVBoxLayout* addAttendanceColumn(QWidget* widget, int spacing = 0) {
  auto* layout = new QVBoxLayout(widget);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(spacing);
  return layout;
}

QFont addAttendanceFont(const QFont& base, int pixelSize, QFont::Weight weight) {
  QFont font = base;
  font.setPixelSize(pixelSize);
  font.setWeight(weight);
  return font;
}

// The footer's buttons, styled as the standard dialog footer's.
OutlineButton* addAttendanceSecondaryButton(const QString& label, std::function<void()> action, QWidget* parent) {
  auto* button = new OutlineButton(label, std::move(action), parent);
  button->setSemanticsIdentifier(QStringLiteral("dialog_secondary"));
  button->setButtonHeight(40);
  button->setMinimumWidth(100);
  button->setTextColor(overlay::isDark() ? QColor(0xBD, 0xBD, 0xBD) : QColor(0x61, 0x61, 0x61));
  button->setBorderColor(ColorsConfig::dynamicPrimary());
  button->setBold(false);
  return button;
}

PrimaryButton* addAttendancePrimaryButton(const QString& label, std::function<void()> action, QWidget* parent) {
  auto* button = new PrimaryButton(label, std::move(action), parent);
  button->setSemanticsIdentifier(QStringLiteral("form_submit"));
  button->setLeadingIcon(AppIcon::check);
  button->setButtonHeight(40);
  button->setMinimumWidth(100);
  button->setElevation(0.5);
  button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  return button;
}

QLabel* addAttendanceLineLabel(const QString& text, const LabelStyle& style, QWidget* parent, const QString& name) {
  QLabel* label = makeLabel(text, style, parent, name);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

// Input and processing share one footer (busy while processing).
MemberCheckInPhase addAttendanceFooterKind(MemberCheckInPhase phase) {
  return phase == MemberCheckInPhase::processing ? MemberCheckInPhase::idle : phase;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The plan tile

AddAttendancePlanTile::AddAttendancePlanTile(const MemberCheckInOption& option, int index, QWidget* parent)
    : QAbstractButton(parent), _option(option) {
  setObjectName(QStringLiteral("add_attendance_plan:%1").arg(index));
  _title = _option.subscription.plan ? _option.subscription.plan->displayName() : QStringLiteral("Membership plan");
  _sessions = _option.sessionLabel();
  if (_option.subscription.expiresAt)
    _expiry = QStringLiteral("Expires ") + FormatHelper::dateTimeMedium(_option.subscription.expiresAt);
  setAccessibleName(_title);
  setAccessibleDescription(_expiry.isEmpty() ? _sessions : _sessions + QStringLiteral(", ") + _expiry);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize AddAttendancePlanTile::sizeHint() const {
  const QFontMetrics title(addAttendanceFont(font(), 15, QFont::DemiBold));
  const QFontMetrics line(addAttendanceFont(font(), 13, QFont::Normal));
  int height = 2 * kAddAttendanceTilePadding + title.height() + 4 + line.height();
  if (!_expiry.isEmpty()) height += 2 + line.height();
  return {240, height};
}

QSize AddAttendancePlanTile::minimumSizeHint() const { return {120, sizeHint().height()}; }

void AddAttendancePlanTile::enterEvent(QEnterEvent* event) {
  _hovered = true;
  update();
  QAbstractButton::enterEvent(event);
}

void AddAttendancePlanTile::leaveEvent(QEvent* event) {
  _hovered = false;
  update();
  QAbstractButton::leaveEvent(event);
}

void AddAttendancePlanTile::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor primary = ColorsConfig::dynamicPrimary();
  const bool lit = isEnabled() && (_hovered || hasFocus() || isDown());
  const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath path;
  path.addRoundedRect(frame, 12, 12);
  p.fillPath(path, overlay::surface());
  if (lit) p.fillPath(path, ColorsConfig::withAlpha(primary, 0.06));
  p.setPen(QPen(lit ? primary : ColorsConfig::dynamicBorder(), 1));
  p.drawPath(path);

  const int left = kAddAttendanceTilePadding;
  const int textWidth = width() - 2 * kAddAttendanceTilePadding - kAddAttendanceChevron - 8;
  int y = kAddAttendanceTilePadding;
  const QFont titleFont = addAttendanceFont(font(), 15, QFont::DemiBold);
  const QFont lineFont = addAttendanceFont(font(), 13, QFont::Normal);
  const QFontMetrics titleMetrics(titleFont);
  const QFontMetrics lineMetrics(lineFont);

  p.setFont(titleFont);
  p.setPen(addAttendancePrimaryText());
  p.drawText(QRect(left, y, textWidth, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
             titleMetrics.elidedText(_title, Qt::ElideRight, textWidth));
  y += titleMetrics.height() + 4;
  p.setFont(lineFont);
  p.setPen(addAttendanceSecondaryText());
  p.drawText(QRect(left, y, textWidth, lineMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
             lineMetrics.elidedText(_sessions, Qt::ElideRight, textWidth));
  if (!_expiry.isEmpty()) {
    y += lineMetrics.height() + 2;
    p.drawText(QRect(left, y, textWidth, lineMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
               lineMetrics.elidedText(_expiry, Qt::ElideRight, textWidth));
  }
  const QPixmap chevron =
      AppIcons::pixmap(AppIcon::chevronRight, kAddAttendanceChevron, lit ? primary : addAttendanceSecondaryText(),
                       devicePixelRatioF());
  p.drawPixmap(QPoint(width() - kAddAttendanceTilePadding - kAddAttendanceChevron,
                      (height() - kAddAttendanceChevron) / 2),
               chevron);
}

// ---------------------------------------------------------------------------------------------
// The dialog

ResponsiveFormModalScaffoldOptions AddAttendanceDialog::_scaffoldOptions() {
  ResponsiveFormModalScaffoldOptions options;
  options.icon = AppIcon::personAdd;
  options.title = QStringLiteral("Add Attendance");
  options.scrollable = true;
  // The footer follows the phase; the frame asks for it again when it changes presentation.
  options.footerBuilder = [](QWidget* scaffold, int cornerRadius) {
    return static_cast<AddAttendanceDialog*>(scaffold)->_makeFooterHost(cornerRadius);
  };
  return options;
}

AddAttendanceDialog::AddAttendanceDialog(QWidget* parent) : ResponsiveFormModalScaffold(_scaffoldOptions()) {
  setObjectName(QStringLiteral("add_attendance_dialog"));
  _controller = new MemberCheckInController(this);

  _body = new QWidget();
  _body->setObjectName(QStringLiteral("add_attendance_body"));
  QVBoxLayout* column = addAttendanceColumn(_body);

  _inputPage = new QWidget(_body);
  QVBoxLayout* input = addAttendanceColumn(_inputPage, 16);
  _intro = makeLabel(QStringLiteral("Enter the member code to record attendance."), LabelStyle(14).wrapped(),
                     _inputPage, QStringLiteral("add_attendance_intro"));
  input->addWidget(_intro);
  _codeField = new FormInput(QStringLiteral("Member code"), _inputPage);
  _codeField->setSemanticsIdentifier(QStringLiteral("add_attendance_code"));
  _codeField->setHint(QStringLiteral("Member code"));
  _codeField->setRequired(true);
  _codeField->setTextCapitalization(FormTextCapitalization::none);
  _codeField->setUnfocusOnTapOutside(true);
  _codeField->setAutofocus(true);
  _codeField->setOnFieldSubmitted([this](const QString&) { submitCode(); });
  input->addWidget(_codeField);
  column->addWidget(_inputPage);
  setChild(_body);

  connect(_controller, &MemberCheckInController::changed, this, [this] { _render(); });
  kit::onThemeChange(this, [this] { _applyThemeColors(); });
  _applyThemeColors();
  // The field takes the focus once the dialog is on screen (the overlay takes it on opening).
  // While a step runs, a click outside, Escape and back leave the dialog open as its close
  // control does: a check-in the server has recorded is never dropped unseen.
  QTimer::singleShot(0, this, [this] {
    if (OverlayRoute* route = OverlayRoute::of(this)) {
      QPointer<MemberCheckInController> controller(_controller);
      route->setCloseGuard([controller] { return !controller || !controller->isBusy(); });
    }
    if (_controller->phase() == MemberCheckInPhase::idle) _codeField->editor()->setFocus(Qt::OtherFocusReason);
  });
  if (parent) setParent(parent);
}

QCoro::Task<bool> AddAttendanceDialog::show(QWidget* context) {
  ResponsiveFormModalOptions options;
  options.dialogWidth = dialogWidth;
  const std::optional<bool> done =
      co_await ResponsiveFormModal::show<bool>(context, [] { return new AddAttendanceDialog(); }, options);
  co_return done.value_or(false);
}

QList<AddAttendancePlanTile*> AddAttendanceDialog::planTiles() const {
  if (!_phaseBody) return {};
  return _phaseBody->findChildren<AddAttendancePlanTile*>();
}

QStringList AddAttendanceDialog::bodyTexts() const {
  QStringList texts;
  QWidget* shown = _controller->phase() == MemberCheckInPhase::idle ? _inputPage : _phaseBody.data();
  if (!shown) return texts;
  for (QLabel* label : shown->findChildren<QLabel*>())
    if (!label->text().isEmpty() && !_codeField->isAncestorOf(label)) texts << label->text();
  return texts;
}

void AddAttendanceDialog::submitCode() {
  if (_controller->isBusy()) return;
  runDetached(_controller->resolve(_codeField->text()), QStringLiteral("resolving a member code"));
}

void AddAttendanceDialog::choosePlan(const MemberCheckInOption& option) {
  if (_controller->isBusy()) return;
  runDetached(_controller->checkIn(option), QStringLiteral("checking a member in"));
}

void AddAttendanceDialog::backToInput() {
  _controller->reset();
  QTimer::singleShot(0, this, [this] {
    if (_controller->phase() != MemberCheckInPhase::idle) return;
    if (QLineEdit* line = _codeField->lineEdit()) line->selectAll();
    _codeField->editor()->setFocus(Qt::OtherFocusReason);
  });
}

void AddAttendanceDialog::_applyThemeColors() {
  setLabelColor(_intro, addAttendanceSecondaryText());
  // The panels and the footer pick their colours when built.
  _shownPhase.reset();
  _shownFooterPhase.reset();
  _render();
}

void AddAttendanceDialog::_render() {
  const MemberCheckInPhase phase = _controller->phase();
  const bool busy = _controller->isBusy() || phase == MemberCheckInPhase::processing;
  setBusy(busy);
  if (_shownPhase != phase) {
    _shownPhase = phase;
    _rebuildPhaseBody();
  }
  if (_footerHost && _shownFooterPhase != addAttendanceFooterKind(phase)) {
    _fillFooter();
  } else if (_footerHost) {
    if (auto* footer = _footerHost->findChild<DialogFooter*>()) footer->setBusy(busy);
    for (auto* button : _footerHost->findChildren<OutlineButton*>()) button->setEnabled(!busy);
  }
  if (OverlayRoute* route = OverlayRoute::of(this)) route->relayout();
}

void AddAttendanceDialog::_rebuildPhaseBody() {
  // A press on a tile or a button may be what changed the phase: the old body goes after it.
  if (_phaseBody) {
    _phaseBody->hide();
    _phaseBody->deleteLater();
    _phaseBody = nullptr;
  }
  const MemberCheckInPhase phase = _controller->phase();
  _inputPage->setVisible(phase == MemberCheckInPhase::idle);
  QWidget* body = nullptr;
  switch (phase) {
    case MemberCheckInPhase::idle: break;
    case MemberCheckInPhase::processing: body = _processingBody(); break;
    case MemberCheckInPhase::planSelection: body = _planSelectionBody(); break;
    case MemberCheckInPhase::success: body = _successBody(); break;
    case MemberCheckInPhase::notFound:
    case MemberCheckInPhase::blocked:
    case MemberCheckInPhase::error:
    case MemberCheckInPhase::outcomeUnknown: body = _refusalBody(); break;
  }
  if (!body) return;
  _phaseBody = body;
  _body->layout()->addWidget(body);
}

QWidget* AddAttendanceDialog::_processingBody() {
  auto* body = new QWidget(_body);
  body->setObjectName(QStringLiteral("add_attendance_processing"));
  QVBoxLayout* column = addAttendanceColumn(body, 14);
  column->setContentsMargins(0, 24, 0, 24);
  auto* ring = new ProgressRing(36, body);
  column->addWidget(ring, 0, Qt::AlignHCenter);
  column->addWidget(makeLabel(QStringLiteral("Checking in..."),
                              LabelStyle(14).centred().coloured(addAttendanceSecondaryText()), body));
  return body;
}

QWidget* AddAttendanceDialog::_planSelectionBody() {
  auto* body = new QWidget(_body);
  body->setObjectName(QStringLiteral("add_attendance_plans"));
  QVBoxLayout* column = addAttendanceColumn(body);
  const std::optional<MemberCheckInResolveResult>& resolved = _controller->resolveResult();
  if (!resolved) return body;

  column->addWidget(addAttendanceLineLabel(addAttendanceMemberName(resolved->customer.name),
                                           LabelStyle(20, QFont::Bold).wrapped().coloured(addAttendancePrimaryText()),
                                           body, QStringLiteral("add_attendance_member_name")));
  const QString code = resolved->customer.code ? resolved->customer.code->trimmed() : QString();
  if (!code.isEmpty()) {
    column->addSpacing(2);
    column->addWidget(addAttendanceLineLabel(code, LabelStyle(14).coloured(addAttendanceSecondaryText()), body,
                                             QStringLiteral("add_attendance_member_code")));
  }
  column->addSpacing(18);
  column->addWidget(makeLabel(QStringLiteral("Select plan for today's visit"),
                              LabelStyle(15, QFont::DemiBold).wrapped().coloured(addAttendancePrimaryText()), body));
  column->addSpacing(2);
  column->addWidget(makeLabel(QStringLiteral("Multiple visits in one day count as one session."),
                              LabelStyle(13).wrapped().coloured(addAttendanceSecondaryText()), body));
  column->addSpacing(12);
  int index = 0;
  for (const MemberCheckInOption& option : resolved->subscriptions) {
    if (index > 0) column->addSpacing(10);
    auto* tile = new AddAttendancePlanTile(option, index, body);
    connect(tile, &QAbstractButton::clicked, this, [this, tile] { choosePlan(tile->option()); });
    column->addWidget(tile);
    ++index;
  }
  return body;
}

QWidget* AddAttendanceDialog::_statusBody(AppIcon icon, const QColor& iconColor, const QString& title,
                                          QWidget* lines) {
  auto* body = new QWidget(_body);
  body->setObjectName(QStringLiteral("add_attendance_status"));
  QVBoxLayout* column = addAttendanceColumn(body);
  column->setContentsMargins(0, 8, 0, 8);
  auto* iconView = new AppIconView(icon, 56, body);
  iconView->setObjectName(QStringLiteral("add_attendance_status_icon"));
  iconView->setColor(iconColor);
  column->addWidget(iconView, 0, Qt::AlignHCenter);
  column->addSpacing(12);
  column->addWidget(addAttendanceLineLabel(title,
                                           LabelStyle(18, QFont::Bold).centred().wrapped().coloured(
                                               addAttendancePrimaryText()),
                                           body, QStringLiteral("add_attendance_status_title")));
  column->addSpacing(8);
  lines->setParent(body);
  column->addWidget(lines);
  return body;
}

QWidget* AddAttendanceDialog::_refusalBody() {
  const AddAttendanceStatusPanel panel = addAttendanceStatusPanel(
      _controller->phase(), _controller->message(), _controller->memberName(), _controller->memberCode());
  auto* lines = new QWidget();
  QVBoxLayout* column = addAttendanceColumn(lines, 4);
  for (const QString& line : panel.lines)
    column->addWidget(addAttendanceLineLabel(line, LabelStyle(14).centred().wrapped().coloured(addAttendanceSecondaryText()),
                                             lines, QStringLiteral("add_attendance_status_line")));
  return _statusBody(panel.icon, StatusPalette::foreground(panel.tone), panel.title, lines);
}

QWidget* AddAttendanceDialog::_successBody() {
  auto* lines = new QWidget();
  QVBoxLayout* column = addAttendanceColumn(lines, 4);
  QString title = addAttendanceMemberName(std::nullopt);
  if (!_controller->checkInResult()) {
    // Recorded, but the answer could not be read: the member the code resolved to and the
    // message; nothing of a record that did not come.
    title = addAttendanceMemberName(_controller->memberName());
    for (const QString& text : addAttendanceRecordedLines(_controller->memberCode(), _controller->message()))
      column->addWidget(addAttendanceLineLabel(
          text, LabelStyle(14).centred().wrapped().coloured(addAttendanceSecondaryText()), lines,
          QStringLiteral("add_attendance_status_line")));
  }
  if (const std::optional<MemberCheckInResult>& result = _controller->checkInResult()) {
    title = addAttendanceMemberName(result->customer.name);
    for (const AddAttendanceLine& line : addAttendanceSuccessLines(*result)) {
      LabelStyle style(14);
      style.coloured(addAttendanceSecondaryText());
      if (line.style == AddAttendanceLine::Style::emphasis) {
        style = LabelStyle(14, QFont::Bold);
        style.coloured(ColorsConfig::dynamicPrimary());
      } else if (line.style == AddAttendanceLine::Style::small) {
        style.pixelSize = 12;
      }
      column->addWidget(addAttendanceLineLabel(line.text, style.centred().wrapped(), lines,
                                               QStringLiteral("add_attendance_status_line")));
    }
  }
  return _statusBody(AppIcon::checkCircle, StatusPalette::foreground(StatusTone::success), title, lines);
}

QWidget* AddAttendanceDialog::_makeFooterHost(int cornerRadius) {
  auto* host = new QWidget();
  host->setObjectName(QStringLiteral("add_attendance_footer"));
  addAttendanceColumn(host);
  _footerHost = host;
  _footerRadius = cornerRadius;
  _fillFooter();
  return host;
}

void AddAttendanceDialog::_fillFooter() {
  if (!_footerHost) return;
  // The old footer may hold the button being pressed: it goes after the press.
  for (QWidget* old : _footerHost->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    old->hide();
    old->deleteLater();
  }
  const MemberCheckInPhase phase = _controller->phase();
  const MemberCheckInPhase kind = addAttendanceFooterKind(phase);
  const bool busy = _controller->isBusy() || phase == MemberCheckInPhase::processing;
  _shownFooterPhase = kind;
  QWidget* footer = nullptr;
  if (kind == MemberCheckInPhase::idle) {
    DialogFooterOptions options;
    options.busy = busy;
    options.primaryLabel = QStringLiteral("Continue");
    options.secondaryLabel = QStringLiteral("Cancel");
    options.onPrimary = [this] { submitCode(); };
    options.bottomRadius = _footerRadius;
    footer = new DialogFooter(options, _footerHost);
  } else {
    auto* row = new QWidget();
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(12);
    h->addStretch(1);
    if (kind == MemberCheckInPhase::planSelection) {
      OutlineButton* back = addAttendanceSecondaryButton(QStringLiteral("Back"), [this] { backToInput(); }, row);
      back->setEnabled(!busy);
      h->addWidget(back);
    } else if (kind == MemberCheckInPhase::success) {
      h->addWidget(addAttendancePrimaryButton(QStringLiteral("Done"), [this] { closeRouteOf(this, true); }, row));
    } else {
      h->addWidget(addAttendanceSecondaryButton(QStringLiteral("Try again"), [this] { backToInput(); }, row));
      h->addWidget(addAttendancePrimaryButton(QStringLiteral("Done"), [this] { closeRouteOf(this); }, row));
    }
    footer = new DialogFooterShell(row, _footerRadius, _footerHost);
  }
  _footerHost->layout()->addWidget(footer);
}

}  // namespace tavoro
