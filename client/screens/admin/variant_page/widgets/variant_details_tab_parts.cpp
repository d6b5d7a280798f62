/*
 * Builds a variant tab's phone layout as one scroll area, along with its loading skeleton and the
 * check for the right to manage. Control enters through apply, which turns the state into a text
 * signature, stores the state and rebuilds the area only when that text has changed. The build
 * shows an empty text, a skeleton, an error or the rows, and adds pull-to-refresh. Button clicks
 * and refreshes look up their callbacks in the stored state at the moment of use.
 */
#include "screens/admin/variant_page/widgets/variant_details_tab_parts.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "locator.h"
#include "shared/helpers/product_display_rules.h"
#include "shared/states/auth_state.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/detail/details_states.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/scroll/pull_to_refresh.h"
#include "widgets/shared/skeleton_placeholder.h"

#include <QAbstractScrollArea>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavoro {

// With no AuthState found the role is passed as none, so productsCanManage decides that case as
// well.
bool variantTabCanManage() {
  const AuthState* auth = Locator::instance().find<AuthState>();
  return productsCanManage(auth ? auth->roleName() : std::nullopt);
}

QWidget* variantTabSkeletonCard(QWidget* parent) {
  auto* lines = new QWidget();
  auto* column = new QVBoxLayout(lines);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(12);
  for (int i = 0; i < 3; ++i) column->addWidget(makeLabel(QStringLiteral("Loading..."), LabelStyle(14), lines));
  auto* placeholder = new SkeletonPlaceholder(new SectionCard(lines), parent);
  placeholder->setObjectName(QStringLiteral("variant_tab_skeleton"));
  return placeholder;
}

namespace {

// The room kept under the list for the page's floating button.
constexpr int kVariantTabFloatingRoom = 88;

// Joins what decides a redraw into one string. Header, stretches, tooltip and callbacks are not
// part of it, so a change in those alone keeps the standing widgets; a new field that must redraw
// the list by itself has to be added here.
QString variantTabPhoneSignature(const VariantTabPhoneState& s) {
  QStringList parts;
  // The \x01 mark keeps a missing error apart from an empty one, as the subtitles below do.
  // Likewise -1 stands for no icon.
  parts << QString::number(s.loading) << s.error.value_or(QStringLiteral("\x01")) << s.emptyText
        << QString::number(s.canManage) << QString::number(s.saving) << QString::number(s.lines.size())
        << QString::number(s.actionIcon ? int(*s.actionIcon) : -1);
  // Cells and parts get different separators, so the cells "a", "b" do not read the same as a
  // single cell "ab".
  for (const VariantTabPhoneLine& line : s.lines)
    parts << line.cells.join(QChar(0x1F)) << line.subtitle.value_or(QStringLiteral("\x01"));
  return parts.join(QChar(0x1E));
}

// Lays out the header and the data rows alike, so their columns line up as long as both get the
// same stretches and a trailing widget of equal width.
QWidget* variantTabPhoneRow(const QStringList& cells, const std::optional<QString>& subtitle,
                            const QList<int>& stretches, bool header, QWidget* trailing, QWidget* parent) {
  auto* row = new QWidget(parent);
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(8);
  const QColor primary = ColorsConfig::dynamicTextPrimary();
  const QColor secondary = ColorsConfig::dynamicTextSecondary();
  for (int i = 0; i < cells.size(); ++i) {
    // Columns beyond the given stretches get 1: with stretches 3, 2 and four cells the factors are
    // 3, 2, 1, 1.
    const int stretch = i < stretches.size() ? stretches.at(i) : 1;
    LabelStyle style(header ? 12 : 14, header ? QFont::DemiBold : (i == 0 ? QFont::Medium : QFont::Normal));
    style.coloured(header ? secondary : primary).wrapped();
    // The box takes the first cell's stretch, so a subtitle adds height without shifting the
    // columns. A header ignores its subtitle.
    if (i == 0 && subtitle && !header) {
      auto* box = new QWidget(row);
      auto* stack = new QVBoxLayout(box);
      stack->setContentsMargins(0, 0, 0, 0);
      stack->setSpacing(2);
      stack->addWidget(makeLabel(cells.at(i), style, box));
      stack->addWidget(makeLabel(*subtitle, LabelStyle(12).coloured(secondary).wrapped(), box));
      line->addWidget(box, stretch);
    } else {
      line->addWidget(makeLabel(cells.at(i), style, row), stretch);
    }
  }
  // Stretch 0 gives the trailing widget no share of the spare width, which goes to the cells.
  if (trailing) line->addWidget(trailing, 0);
  return row;
}

}  // namespace

VariantTabPhoneList::VariantTabPhoneList(QWidget* parent) : QWidget(parent) {
  _column = new QVBoxLayout(this);
  _column->setContentsMargins(0, 0, 0, 0);
}

void VariantTabPhoneList::apply(VariantTabPhoneState state) {
  // Has to be taken before the state is moved from on the next line.
  const QString signature = variantTabPhoneSignature(state);
  // Stored even when nothing is redrawn, so the standing buttons reach the newest callbacks.
  _state = std::move(state);
  if (_built && signature == _signature) return;
  _signature = signature;
  _built = true;
  const int scrolled = _area ? _area->verticalScrollBar()->value() : 0;
  if (_area) {
    // The rebuild may be started by a click inside this very area, so deletion waits for the event
    // loop. Hiding it takes it out of the layout until then.
    _area->hide();
    _area->deleteLater();
  }
  _area = _build();
  _column->addWidget(_area);
  _area->verticalScrollBar()->setValue(scrolled);
}

QAbstractScrollArea* VariantTabPhoneList::_build() {
  QPointer<VariantTabPhoneList> self(this);
  // Holds a guarded pointer and reads onRefresh on use, so a retry after the list is gone does
  // nothing and one after a later apply runs the newer callback.
  const auto retry = [self] {
    if (self && self->_state.onRefresh) runDetached(self->_state.onRefresh(), self->_state.refreshWhat);
  };
  const QColor secondary = ColorsConfig::dynamicTextSecondary();
  const VariantTabPhoneState& s = _state;
  QAbstractScrollArea* result = nullptr;
  // Rows that are already there win over loading and error: a reload with 5 lines keeps showing
  // those 5, and an error beside them is not drawn here.
  if (!s.loading && !s.error && s.lines.isEmpty()) {
    result = qobject_cast<QAbstractScrollArea*>(detailsCenteredEmptyList(s.emptyText, secondary, this));
    result->setObjectName(QStringLiteral("variant_tab_empty"));
  } else {
    auto* area = new QScrollArea(this);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    auto* content = new QWidget();
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(0);
    // Loading is tested before the error, so a state with both and no rows shows the skeleton.
    if (s.loading && s.lines.isEmpty()) {
      column->addWidget(variantTabSkeletonCard(content));
      column->addStretch(1);
    } else if (s.error && s.lines.isEmpty()) {
      column->addStretch(1);
      column->addWidget(detailsErrorState(*s.error, secondary, retry, content));
      column->addStretch(1);
    } else {
      auto* lines = new QWidget();
      auto* list = new QVBoxLayout(lines);
      list->setContentsMargins(16, 12, 16, 12);
      list->setSpacing(10);
      QWidget* headerRoom = nullptr;
      // The header has no button, so a blank 40 pixel widget fills the trailing slot. Without it
      // the header cells would spread over the buttons' column.
      if (s.canManage) {
        headerRoom = new QWidget();
        headerRoom->setFixedWidth(40);
      }
      list->addWidget(variantTabPhoneRow(s.header, std::nullopt, s.stretches, true, headerRoom, lines));
      for (int i = 0; i < s.lines.size(); ++i) {
        QWidget* action = nullptr;
        // A route's own builder replaces the standard button entirely, so the name, tooltip and
        // disabling during a save set below do not apply to its widgets.
        if (s.canManage && s.trailingBuilder) {
          action = s.trailingBuilder(i);
        } else if (s.canManage) {
          auto* button = new CompactIconButton(s.actionIcon.value_or(AppIcon::deleteBin), 20);
          button->setObjectName(s.actionPrefix + QString::number(i));
          button->setToolTip(s.actionToolTip);
          button->setAccessibleName(s.actionToolTip);
          // Only the fallback bin icon is coloured red; an icon given by the route keeps the
          // button's own colour.
          if (!s.actionIcon) button->setIconColor(QColor(0xD3, 0x2F, 0x2F));
          button->setEnabled(!s.saving);
          // The row's index is fixed at build time, while onAction comes from the newest state.
          // That callback must therefore read the index against the lines of its own state.
          connect(button, &QToolButton::clicked, this, [self, i] {
            if (self && self->_state.onAction) self->_state.onAction(i);
          });
          action = button;
        }
        list->addWidget(variantTabPhoneRow(s.lines.at(i).cells, s.lines.at(i).subtitle, s.stretches, false, action,
                                           lines));
      }
      column->addWidget(new SectionCard(lines, {}, content));
      column->addStretch(1);
    }
    // Added below the stretch in the skeleton, error and row views. With the 16 pixel bottom
    // margin, at least 104 pixels stay free under the card.
    column->addSpacing(kVariantTabFloatingRoom);
    kit::setSeeThroughContent(area, content);
    area->setObjectName(QStringLiteral("variant_tab_list"));
    result = area;
  }
  // The callback is looked up at each pull; a state without onRefresh answers with a finished
  // task.
  new PullToRefresh(result, PullToRefresh::calling(this, [](VariantTabPhoneList* list) {
                      return list->_state.onRefresh ? list->_state.onRefresh() : PullToRefresh::finished();
                    }),
                    s.refreshWhat);
  return result;
}

}  // namespace tavoro
