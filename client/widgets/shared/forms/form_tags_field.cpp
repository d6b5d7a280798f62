/*
 * Edits a list of tags as chips that share a wrapping box with a text input, and mirrors them in a
 * panel on the window's overlay while the input has focus. Typed text is split and checked by
 * `withCommitted`, and the resulting list goes out through the callback and the `tagsChanged`
 * signal. The field does not store that list itself: the chips change when the owner passes it
 * back through `setTags`. An event filter on the input drives commits and the panel, and the same
 * filter on the field and its ancestors keeps the panel in place.
 */
#include "widgets/shared/forms/form_tags_field.h"

#include "app/config/colors_config.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/forms/field_label.h"
#include "widgets/shared/forms/wrap_layout.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/overlay_host.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QSet>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tavoro {

namespace {

constexpr int kTagsRadius = 14;
constexpr int kTagsPanelGap = 6;
constexpr int kTagsPanelMaxHeight = 220;
constexpr int kTagsPanelPadding = 12;
constexpr int kTagsInputMinWidth = 120;

QColor tagsSurface() { return kit::isDark() ? QColor(0xFF1E1E1E) : QColor(Qt::white); }

// The input: borderless, as wide as its text and at least 120.
class FormTagsInput : public QLineEdit {
 public:
  explicit FormTagsInput(QWidget* parent) : QLineEdit(parent) {
    setFrame(false);
    setObjectName(QStringLiteral("form_tags_input"));
    QFont f = font();
    f.setPixelSize(14);
    setFont(f);
    // The size hint depends on the text, and the layout asks for it again only when told that it
    // changed.
    connect(this, &QLineEdit::textChanged, this, [this] { updateGeometry(); });
  }

  QSize sizeHint() const override {
    const QFontMetrics metrics(font());
    // The placeholder counts while the text is empty, so the hint is not cut off. A text 90 px
    // wide gives 102 and is raised to 120; one of 150 px gives 162.
    const int textWidth = metrics.horizontalAdvance(text().isEmpty() ? placeholderText() : text()) + 12;
    // 14 * 1.2 is 16.8, rounded up to 17, plus 12 makes 29 px.
    const int height = int(std::ceil(14 * 1.2)) + 12;  // line height 1.2, 6 above and below
    return {std::max(kTagsInputMinWidth, textWidth), height};
  }
  // A long text may ask for more width but still lets the input shrink to 120 in a narrow box.
  QSize minimumSizeHint() const override { return {kTagsInputMinWidth, sizeHint().height()}; }
};

// One tag: its text and a close mark that removes it.
QWidget* makeTagChip(const QString& tag, const QString& name, std::function<void()> onRemove, QWidget* parent) {
  auto* chip = new QFrame(parent);
  chip->setObjectName(name);
  chip->setAccessibleName(tag);
  const QColor primary = ColorsConfig::dynamicPrimary();
  // Selecting by name keeps the fill and border on the chip and off the label inside it, which is
  // a QFrame as well.
  chip->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: 1px solid %3; border-radius: %4px; }")
                          .arg(name, cssColor(ColorsConfig::withAlpha(primary, 0.12)),
                               cssColor(ColorsConfig::withAlpha(primary, 0.3)))
                          .arg(kTagsRadius));
  auto* row = new QHBoxLayout(chip);
  row->setContentsMargins(10, 4, 4, 4);
  row->setSpacing(2);
  auto* text = makeLabel(tag, LabelStyle(12, QFont::Medium).coloured(primary), chip);
  text->setObjectName(QStringLiteral("tag_text"));
  text->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
  row->addWidget(text);
  auto* close = new CompactIconButton(AppIcon::close, 14, 18, chip);
  close->setObjectName(name + QStringLiteral("_remove"));
  close->setToolTip(QStringLiteral("Remove"));
  close->setAccessibleName(QStringLiteral("Remove ") + tag);
  // The mark must not take the focus itself: when the input loses it, half-typed text is committed
  // and the panel closes.
  close->setFocusPolicy(Qt::NoFocus);
  close->setIconColor(primary);
  close->setFixedSize(18, 18);
  QObject::connect(close, &QToolButton::clicked, chip, [onRemove] { onRemove(); });
  row->addWidget(close);
  return chip;
}

// Removing a tag can rebuild the chips from inside the click of the very chip being dropped, so
// the widget is only detached here and deleted once that click has returned.
void dropTagWidgetLater(QWidget* widget) {
  widget->hide();
  widget->setParent(nullptr);
  widget->deleteLater();
}

}  // namespace

// The outlined box: fill, radius 14 and a 1 px border in the primary colour while the input has
// focus. A press anywhere in it gives the input the focus.
class FormTagsBox : public QWidget {
 public:
  // Takes the address of the field's input pointer because the box has to exist first, as the
  // parent of the input. The pointer is read anew at each paint and press, so it must outlive the
  // box.
  FormTagsBox(QLineEdit* const* input, QWidget* parent) : QWidget(parent), _input(input) {
    setObjectName(QStringLiteral("form_tags_box"));
    setMinimumHeight(40);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The chips wrap, so a narrower box needs more height.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards puts the 1 px line on whole pixels and keeps it inside the widget.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const bool focused = *_input && (*_input)->hasFocus();
    p.setPen(QPen(focused ? ColorsConfig::dynamicPrimary() : ColorsConfig::dynamicInputBorder(), 1));
    p.setBrush(tagsSurface());
    p.drawRoundedRect(r, kTagsRadius, kTagsRadius);
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (*_input && (*_input)->isEnabled()) (*_input)->setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(event);
  }

 private:
  QLineEdit* const* _input;
};

// The panel under the box while the input has focus: the current tags, or a line saying there
// are none.
class FormTagsPanel : public QFrame {
 public:
  explicit FormTagsPanel(QWidget* parent = nullptr) : QFrame(parent) {
    setObjectName(QStringLiteral("form_tags_panel"));
    setAttribute(Qt::WA_TranslucentBackground);
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(16);
    shadow->setOffset(0, 4);
    shadow->setColor(QColor(0, 0, 0, int(0.26 * 255)));
    setGraphicsEffect(shadow);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kTagsPanelPadding, kTagsPanelPadding, kTagsPanelPadding, kTagsPanelPadding);
    _scroll = new QScrollArea(this);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setWidgetResizable(true);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->addWidget(_scroll);
  }

  // Fills the panel for `tags`; chips remove through `onRemove`.
  void setTags(const QStringList& tags, const std::function<void(const QString&)>& onRemove) {
    // The new content is complete before the old one is taken out. Either way it has a layout,
    // which `heightAt` measures.
    auto* content = new QWidget();
    if (tags.isEmpty()) {
      auto* column = new QVBoxLayout(content);
      column->setContentsMargins(0, 0, 0, 0);
      column->addWidget(makeLabel(QStringLiteral("No tags yet — type one and press enter."),
                                  LabelStyle(12).wrapped().coloured(ColorsConfig::dynamicTextSecondary()), content,
                                  QStringLiteral("form_tags_panel_empty")));
    } else {
      auto* flow = new WrapLayout(content);
      for (int i = 0; i < tags.size(); ++i) {
        // Each chip keeps its own copy of the tag, so its mark still names the right one after the
        // list has changed.
        const QString tag = tags.at(i);
        flow->addWidget(makeTagChip(tag, QStringLiteral("form_tags_panel_chip_%1").arg(i),
                                    [onRemove, tag] { onRemove(tag); }, content));
      }
    }
    if (QWidget* old = _scroll->takeWidget()) dropTagWidgetLater(old);
    kit::setSeeThroughContent(_scroll, content);
  }

  // The panel's height at `width`: its content plus padding, at most 220.
  int heightAt(int width) const {
    QWidget* content = _scroll->widget();
    // At a width of 300 the content gets 276. Content 50 px high then makes a panel of 74; from
    // 196 px on the panel stays at 220 and scrolls.
    const int inner = std::max(0, width - 2 * kTagsPanelPadding);
    int contentHeight = 0;
    if (content && content->layout()) {
      contentHeight = content->layout()->hasHeightForWidth() ? content->layout()->totalHeightForWidth(inner)
                                                             : content->layout()->totalSizeHint().height();
      // The line shown without tags is a wrapped label, so its height at the inner width replaces
      // the layout's figure.
      if (auto* label = content->findChild<QLabel*>(); label && label->wordWrap()) {
        contentHeight = label->heightForWidth(inner);
      }
    }
    return std::min(kTagsPanelMaxHeight, contentHeight + 2 * kTagsPanelPadding);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(ColorsConfig::dynamicBorder(), 1));
    p.setBrush(tagsSurface());
    p.drawRoundedRect(r, kTagsRadius, kTagsRadius);
  }

 private:
  QScrollArea* _scroll;
};

// ---- the field

FormTagsField::FormTagsField(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("form_tags_field"));
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  _label = new FieldLabel(QString(), false, this);
  _label->setVisible(false);
  column->addWidget(_label);

  // The order matters: the flow and the input are both built on the box, and `applyStyle()` below
  // touches the input, the helper line and the chips, so it runs after all of them exist.
  _box = new FormTagsBox(&_input, this);
  _flow = new WrapLayout(_box);
  _flow->setContentsMargins(10, 6, 10, 6);
  _input = new FormTagsInput(_box);
  _input->installEventFilter(this);
  _flow->addWidget(_input);
  column->addWidget(_box);

  column->addSpacing(6);
  _helper = makeLabel(QString(), LabelStyle(11).wrapped(), this, QStringLiteral("form_tags_helper"));
  _helper->setVisible(false);
  column->addWidget(_helper);

  // `textEdited` reports only the user's edits, so clearing the input in `commit` does not come
  // back here. Pasted "a,b" stays as text until Enter, a final comma or leaving the field; "a,b,"
  // commits at once.
  connect(_input, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (text.endsWith(QLatin1Char(','))) commit(text);
  });
  connect(_input, &QLineEdit::returnPressed, this, [this] { commit(_input->text()); });
  applyStyle();
  kit::onThemeChange(this, [this] { applyStyle(); });
  watchAncestors();
}

FormTagsField::~FormTagsField() {
  // The filter goes first, so that no focus event commits text while the field is being destroyed.
  // The panel was given to the overlay host and has to be taken back separately.
  if (_input) _input->removeEventFilter(this);
  hidePanel();
}

// Adds the comma-separated pieces of `text` that are not there yet, comparing without case but
// keeping the spelling as typed. With the tag "Red", the text "red, Blue,,blue" gives "Red",
// "Blue". Returns none when nothing was added, so the caller is not told of a change.
std::optional<QStringList> FormTagsField::withCommitted(const QStringList& tags, const QString& text) {
  QStringList next = tags;
  QSet<QString> seen;
  for (const QString& t : tags) seen.insert(t.toLower());
  bool grew = false;
  for (const QString& piece : text.split(QLatin1Char(','))) {
    const QString tag = piece.trimmed();
    if (tag.isEmpty() || seen.contains(tag.toLower())) continue;
    seen.insert(tag.toLower());
    next << tag;
    grew = true;
  }
  if (!grew) return std::nullopt;
  return next;
}

// Does not report a change, so the owner can call it from its own change callback without a loop.
void FormTagsField::setTags(const QStringList& tags) {
  _tags = tags;
  rebuildChips();
}

void FormTagsField::setOnChanged(std::function<void(const QStringList&)> onChanged) {
  _onChanged = std::move(onChanged);
}

void FormTagsField::setLabel(const QString& label) {
  _label->setLabelText(label);
  _label->setVisible(!label.isEmpty());
}

void FormTagsField::setHint(const QString& hint) {
  _hint = hint;
  _input->setPlaceholderText(_tags.isEmpty() ? _hint : QString());
}

void FormTagsField::setHelperText(const QString& text) {
  _helper->setText(text);
  _helper->setVisible(!text.isEmpty());
}

void FormTagsField::setInputEnabled(bool enabled) { _input->setEnabled(enabled); }

QWidget* FormTagsField::box() const { return _box; }
QWidget* FormTagsField::panel() const { return _panel; }

void FormTagsField::commit(const QString& text) {
  const std::optional<QStringList> next = withCommitted(_tags, text);
  // The input is emptied even when every piece was a duplicate, and before the callback runs: if
  // the callback moves the focus, there is no text left to commit a second time.
  _input->clear();
  if (next) emitChanged(*next);
  // Shows `_tags` and not `next`: a change the owner did not pass back does not appear in the
  // panel.
  if (_panel) _panel->setTags(_tags, [this](const QString& tag) { remove(tag); });
  placePanel();
}

void FormTagsField::remove(const QString& tag) {
  QStringList next = _tags;
  // The match is exact, case included, and takes out every equal entry.
  next.removeAll(tag);
  emitChanged(next);
}

void FormTagsField::emitChanged(const QStringList& tags) {
  // The callback may delete the field, so the signal is sent only if it is still there.
  QPointer<FormTagsField> self(this);
  if (_onChanged) _onChanged(tags);
  if (self) emit tagsChanged(tags);
}

void FormTagsField::rebuildChips() {
  for (QWidget* chip : std::as_const(_chips)) {
    _flow->removeWidget(chip);
    dropTagWidgetLater(chip);
  }
  _chips.clear();
  // The input is taken out and added again behind the last chip. It is the same widget throughout,
  // so its text and focus outlive the rebuild.
  _flow->removeWidget(_input);
  for (int i = 0; i < _tags.size(); ++i) {
    const QString tag = _tags.at(i);
    QWidget* chip = makeTagChip(tag, QStringLiteral("form_tags_chip_%1").arg(i), [this, tag] { remove(tag); }, _box);
    _flow->addWidget(chip);
    _chips << chip;
  }
  _flow->addWidget(_input);
  _input->setPlaceholderText(_tags.isEmpty() ? _hint : QString());
  updateGeometry();
  if (_panel) {
    _panel->setTags(_tags, [this](const QString& tag) { remove(tag); });
    // The box may have changed height: place the panel once the layout has settled.
    QMetaObject::invokeMethod(this, [this] { placePanel(); }, Qt::QueuedConnection);
  }
}

bool FormTagsField::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _input) {
    switch (event->type()) {
      case QEvent::FocusIn:
        // The border colour depends on the input's focus, and the box gets no focus event of its
        // own to repaint on.
        _box->update();
        showPanel();
        break;
      case QEvent::FocusOut: {
        _box->update();
        // The window losing activation (another window, or the window closing) is not the user
        // leaving the field: the text stays in the input and commits when the focus leaves.
        const bool leftField = static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason;
        // Commits before the panel closes, since `commit` still refills and places an open panel.
        if (leftField && !_input->text().trimmed().isEmpty()) commit(_input->text());
        hidePanel();
        break;
      }
      case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Key repeats are left out: holding Backspace to erase a word stops at the empty input and
        // does not go on to eat the tags. A fresh press then removes the last one.
        if (key->key() == Qt::Key_Backspace && !key->isAutoRepeat() && _input->text().isEmpty() &&
            !_tags.isEmpty()) {
          remove(_tags.last());
          return true;
        }
        break;
      }
      default:
        break;
    }
    return false;
  }
  // Reached for the field and its ancestors: a scroll or a resize further up moves the box without
  // any event on the box itself. Returning false lets those widgets handle their events as usual.
  if (_panel && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) placePanel();
  return false;
}

void FormTagsField::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // A new parent means a new chain of ancestors to follow.
  if (event->type() == QEvent::ParentChange) watchAncestors();
}

void FormTagsField::watchAncestors() {
  for (const QPointer<QWidget>& w : std::as_const(_watched)) {
    // A former ancestor may be gone by now, in which case its guarded pointer is null. Taking the
    // filter off the rest stops a chain the field has left from moving the panel.
    if (w) w->removeEventFilter(this);
  }
  _watched.clear();
  for (QWidget* w = this; w; w = w->parentWidget()) {
    w->installEventFilter(this);
    _watched << w;
  }
}

void FormTagsField::showPanel() {
  if (_panel) return;
  OverlayHost* host = OverlayHost::of(this);
  // Without an overlay host there is no panel, but typing and committing work the same.
  if (!host) return;
  auto* panel = new FormTagsPanel();
  panel->setTags(_tags, [this](const QString& tag) { remove(tag); });
  // Set before placing, because `placePanel` returns at once while there is no panel.
  _panel = panel;
  host->addItem(panel);
  placePanel();
}

void FormTagsField::hidePanel() {
  if (!_panel) return;
  FormTagsPanel* panel = _panel;
  // Cleared before the panel is removed, so anything the removal sets off already finds the panel
  // closed.
  _panel = nullptr;
  if (OverlayHost* host = OverlayHost::find(this)) {
    host->removeItem(panel);
  } else {
    panel->deleteLater();
  }
}

void FormTagsField::placePanel() {
  if (!_panel) return;
  OverlayHost* host = OverlayHost::find(this);
  // Hidden while the field is not laid out.
  if (!host || !isVisible() || width() <= 0) {
    _panel->hide();
    return;
  }
  // The host is not an ancestor of the box, so the point goes through the window they share. A box
  // at y 100 and 40 high puts the panel at y 146 in the window.
  const QPoint inWindow = _box->mapTo(window(), QPoint(0, _box->height() + kTagsPanelGap));
  const QPoint topLeft = host->mapFrom(window(), inWindow);
  _panel->setGeometry(QRect(topLeft, QSize(width(), _panel->heightAt(width()))));
  _panel->show();
  // Raised on every placing, so the panel stays above other items of its host.
  _panel->raise();
}

void FormTagsField::applyStyle() {
  const QColor text = ColorsConfig::dynamicTextPrimary();
  _input->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; padding: 6px 0;"
                                       " color: %1; selection-background-color: %2; }")
                            .arg(cssColor(text), cssColor(ColorsConfig::withAlpha(ColorsConfig::dynamicPrimary(), 0.3))));
  QPalette pal = _input->palette();
  pal.setColor(QPalette::PlaceholderText, QColor(0xFF9E9E9E));
  pal.setColor(QPalette::Text, text);
  _input->setPalette(pal);
  setLabelColor(_helper, ColorsConfig::dynamicTextSecondary());
  // The chips carry their colours in their style sheets, so a new theme needs new chips; an open
  // panel is refilled along with them.
  rebuildChips();
  _box->update();
}

}  // namespace tavoro
