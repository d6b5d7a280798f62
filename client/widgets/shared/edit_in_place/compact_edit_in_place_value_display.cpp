/*
 * Draws one value line with an optional pencil mark and emits tapped() for a left click, for
 * Return, Enter or Space, and for a screen reader's press action. The setters that affect the look
 * store their state and run applyStyle() or layoutChildren(); applyStyle() ends in
 * layoutChildren() too, so font, colour and geometry are worked out again from the stored state.
 * textWidthFor() and shownText() serve both the placing of the label and heightForWidth(), so the
 * height asked of a layout matches the text that is placed. The mouse handlers keep _pressed and
 * _hovered, which paintEvent() reads.
 */
#include "widgets/shared/edit_in_place/compact_edit_in_place_value_display.h"

#include "widgets/shared/accessible_parts.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/kit_context.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <functional>

namespace tavoro {

namespace {

constexpr int compactMarkSize = 14;
constexpr int compactMarkGap = 8;

// Under the application's style sheet a label shown for the first time puts back the font it was
// given before, so a value filled in before then kept the empty style: the display's style is
// applied again when the label is shown.
// The line as a screen reader sees it: a button while it opens an editor, pressed as a click.
class CompactValueAccessible : public QAccessibleWidget {
 public:
  explicit CompactValueAccessible(CompactEditInPlaceValueDisplay* line) : QAccessibleWidget(line, QAccessible::Button) {}
  // Worked out at each query, so the role follows setEditable() even though the constructor always
  // passes Button.
  QAccessible::Role role() const override { return line()->isEditable() ? QAccessible::Button : QAccessible::StaticText; }
  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name) return QAccessibleWidget::text(t);
    // A caption found around the line wins; the line's own caption is used only when that one is
    // empty.
    const QString around = kit::fieldCaptionAround(line());
    return kit::captionedName(around.isEmpty() ? line()->caption() : around, line()->text());
  }
  QStringList actionNames() const override {
    QStringList names = QAccessibleWidget::actionNames();
    if (line()->isEditable() && line()->isEnabled()) names.prepend(pressAction());
    return names;
  }
  void doAction(const QString& name) override {
    // Emits the signal directly, so _pressed and the wash stay untouched. The state is checked
    // again because the line may have been disabled since the client read the action names.
    if (name == pressAction() && line()->isEditable() && line()->isEnabled()) emit line()->tapped();
    else QAccessibleWidget::doAction(name);
  }

 private:
  CompactEditInPlaceValueDisplay* line() const { return static_cast<CompactEditInPlaceValueDisplay*>(widget()); }
};

QAccessibleInterface* compactValueFactory(const QString& className, QObject* object) {
  // The name is compared with its namespace, as the meta object reports it: renaming the class or
  // the namespace means changing this string too. Null leaves other classes to the other
  // factories.
  if (className != QLatin1String("tavoro::CompactEditInPlaceValueDisplay")) return nullptr;
  return new CompactValueAccessible(static_cast<CompactEditInPlaceValueDisplay*>(object));
}

// Runs a callback at every show of the watched object. The filter is a child of that object and is
// deleted with it, so the creator keeps no pointer.
class CompactAfterPolish : public QObject {
 public:
  CompactAfterPolish(QObject* watched, std::function<void()> then) : QObject(watched), _then(std::move(then)) {
    watched->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show) _then();
    // Never consumes the event: the watched object still handles its own show.
    return false;
  }

 private:
  std::function<void()> _then;
};

QFont compactDefaultFont(bool empty) {
  QFont font;
  font.setPixelSize(13);
  font.setWeight(empty ? QFont::Medium : QFont::DemiBold);
  font.setItalic(empty);
  return font;
}

}  // namespace

CompactEditInPlaceValueDisplay::CompactEditInPlaceValueDisplay(QWidget* parent)
    : QWidget(parent), _label(new QLabel(this)), _mark(new AppIconView(AppIcon::edit, compactMarkSize, this)) {
  // A static local, so the factory is installed by the first display built and not again by later
  // ones.
  static const bool factoryInstalled = [] {
    QAccessible::installFactory(&compactValueFactory);
    return true;
  }();
  Q_UNUSED(factoryInstalled);
  _label->setWordWrap(true);
  _label->setTextFormat(Qt::PlainText);
  // Neither child takes the mouse, so presses and releases over the text or the pencil reach this
  // widget's own handlers.
  _label->setAttribute(Qt::WA_TransparentForMouseEvents);
  _mark->setAttribute(Qt::WA_TransparentForMouseEvents);
  // A wrapped value takes the height its lines need at the width the row gives it.
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  setFocusPolicy(Qt::TabFocus);
  kit::onThemeChange(this, [this] { applyStyle(); });
  new CompactAfterPolish(_label, [this] { applyStyle(); });
  applyStyle();
}

// Leaves _empty as it is: a caller that shows its empty text passes that text here and calls
// setEmpty(true) as well.
void CompactEditInPlaceValueDisplay::setText(const QString& text) {
  _text = text;
  layoutChildren();
  updateGeometry();
}

QString CompactEditInPlaceValueDisplay::text() const { return _text; }

void CompactEditInPlaceValueDisplay::setCaption(const QString& caption) { _caption = caption.trimmed(); }

void CompactEditInPlaceValueDisplay::setEditable(bool enabled) {
  _editable = enabled;
  setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
  // A line that is not editable also leaves the Tab order.
  setFocusPolicy(enabled ? Qt::TabFocus : Qt::NoFocus);
  applyStyle();
}

void CompactEditInPlaceValueDisplay::setEmpty(bool empty) {
  _empty = empty;
  applyStyle();
}

void CompactEditInPlaceValueDisplay::setMultiline(bool multiline) {
  _multiline = multiline;
  layoutChildren();
}

void CompactEditInPlaceValueDisplay::setValueStyle(std::optional<CompactValueStyle> style) {
  _valueStyle = std::move(style);
  applyStyle();
}

void CompactEditInPlaceValueDisplay::setEmptyStyle(std::optional<CompactValueStyle> style) {
  _emptyStyle = std::move(style);
  applyStyle();
}

void CompactEditInPlaceValueDisplay::setError(bool isError) {
  _error = isError;
  applyStyle();
}

void CompactEditInPlaceValueDisplay::setFillsRow(bool fills) {
  _fillsRow = fills;
  layoutChildren();
  updateGeometry();
}

void CompactEditInPlaceValueDisplay::setShowsEditMark(bool shows) {
  _showsMark = shows;
  applyStyle();
}

void CompactEditInPlaceValueDisplay::setMaxLines(int lines) {
  // A negative limit becomes 0, which means no limit.
  _maxLines = std::max(0, lines);
  layoutChildren();
  updateGeometry();
}

void CompactEditInPlaceValueDisplay::setAccessibilityIdentifier(const QString& identifier) { setObjectName(identifier); }

AppIconView* CompactEditInPlaceValueDisplay::editMark() const { return markShown() ? _mark : nullptr; }

bool CompactEditInPlaceValueDisplay::markShown() const { return _editable && _showsMark; }

// The two styles fall back separately: a value style alone leaves the empty text in its default
// font.
QFont CompactEditInPlaceValueDisplay::currentFont() const {
  if (_empty) return _emptyStyle ? _emptyStyle->font : compactDefaultFont(true);
  return _valueStyle ? _valueStyle->font : compactDefaultFont(false);
}

QColor CompactEditInPlaceValueDisplay::currentColor() const {
  if (_empty) {
    // The error red beats the colour of the empty style, but only here: a filled value keeps its
    // colour while _error is set.
    if (_error) return QColor::fromRgba(errorRed);
    return _emptyStyle && _emptyStyle->color.isValid() ? _emptyStyle->color : QColor::fromRgba(emptyGrey);
  }
  // A style with an invalid colour sets the font only; the colour then follows the theme.
  if (_valueStyle && _valueStyle->color.isValid()) return _valueStyle->color;
  return QColor::fromRgba(kit::isDark() ? 0xFFE0E0E0 : 0xFF1F2933);
}

void CompactEditInPlaceValueDisplay::applyStyle() {
  _label->setFont(currentFont());
  QPalette palette = _label->palette();
  palette.setColor(QPalette::WindowText, currentColor());
  _label->setPalette(palette);
  QColor mark = _empty && _error ? QColor::fromRgba(errorRed) : QColor::fromRgba(emptyGrey);
  // The grey mark is drawn at 65% opacity, the red one at full strength.
  if (!(_empty && _error)) mark.setAlphaF(0.65f);
  _mark->setColor(mark);
  _mark->setVisible(markShown());
  layoutChildren();
  updateGeometry();
  update();
}

// The width left for the text once the mark has its 8 + 14 px. At 200 px with the mark shown the
// room is 178: a filled row gives the text all 178, otherwise a text 60 px wide gets 61. The room
// is at least 1, so a very narrow row never yields a zero or negative width.
int CompactEditInPlaceValueDisplay::textWidthFor(int width) const {
  const int room = std::max(1, width - (markShown() ? compactMarkGap + compactMarkSize : 0));
  if (_fillsRow) return room;
  const int natural = QFontMetrics(currentFont()).horizontalAdvance(_text) + 1;
  return std::min(room, natural);
}

// The text as shown at `width`: cut after `_maxLines` lines with an ellipsis when a limit is set.
QString CompactEditInPlaceValueDisplay::shownText(int width) const {
  if (_maxLines <= 0 || _text.isEmpty()) return _text;
  const QFont font = currentFont();
  QTextLayout layout(_text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  QStringList lines;
  int cutAt = -1;
  for (;;) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    // Reached by the first line over the limit. With a limit of 2 the third line finds two already
    // kept and its start becomes the cut; if there is no third line, cutAt stays -1 and the text
    // is returned whole.
    if (lines.size() == _maxLines) {
      cutAt = line.textStart();
      break;
    }
    lines << _text.mid(line.textStart(), line.textLength());
  }
  layout.endLayout();
  if (cutAt < 0) return _text;
  const QFontMetrics metrics(font);
  // The last kept line gets all the remaining text appended, so that elidedText() has an overflow
  // to shorten and puts the ellipsis at its end.
  lines.last() = metrics.elidedText(lines.last().trimmed() + _text.mid(cutAt), Qt::ElideRight, width);
  for (QString& line : lines) line = line.trimmed();
  return lines.join(u'\n');
}

int CompactEditInPlaceValueDisplay::heightForWidth(int width) const {
  const int textWidth = textWidthFor(width);
  const QFontMetrics metrics(currentFont());
  // The 100000 px are just a height no text should reach, so that only the width limits the
  // wrapping. The maximum below keeps an empty text one line high and leaves room for the mark.
  const QRect bounds = metrics.boundingRect(QRect(0, 0, textWidth, 100000), Qt::TextWordWrap, shownText(textWidth));
  return std::max({bounds.height(), metrics.height(), markShown() ? compactMarkSize : 0});
}

QSize CompactEditInPlaceValueDisplay::sizeHint() const {
  const QFontMetrics metrics(currentFont());
  const int natural = metrics.horizontalAdvance(_text) + 1 + (markShown() ? compactMarkGap + compactMarkSize : 0);
  // A long text asks for 480 px at most and takes the height it needs when wrapped at that width.
  const int width = std::min(natural, 480);
  return {width, heightForWidth(width)};
}

QSize CompactEditInPlaceValueDisplay::minimumSizeHint() const {
  // At most 40 px, so a row can squeeze the line. A text 30 px wide without a mark, in a row it
  // does not fill, asks for 31.
  const int width = _fillsRow ? 40 : sizeHint().width();
  return {std::min(width, 40), QFontMetrics(currentFont()).height()};
}

// Measures with currentFont() rather than the label's font, so the result does not depend on what
// a style sheet has done to the label.
void CompactEditInPlaceValueDisplay::layoutChildren() {
  const int textWidth = textWidthFor(width());
  _label->setText(shownText(textWidth));
  const int textHeight =
      std::max(QFontMetrics(currentFont())
                   .boundingRect(QRect(0, 0, textWidth, 100000), Qt::TextWordWrap, _label->text())
                   .height(),
               QFontMetrics(currentFont()).height());
  // Text taller than the widget starts at 0 instead of at a negative offset.
  const int top = _multiline ? 0 : std::max(0, (height() - textHeight) / 2);
  _label->setGeometry(0, top, textWidth, textHeight);
  const int lineHeight = QFontMetrics(currentFont()).height();
  const int markTop =
      _multiline ? (lineHeight - compactMarkSize) / 2 + 1 : std::max(0, (height() - compactMarkSize) / 2);
  _mark->setGeometry(textWidth + compactMarkGap, std::max(0, markTop), compactMarkSize, compactMarkSize);
}

void CompactEditInPlaceValueDisplay::resizeEvent(QResizeEvent*) { layoutChildren(); }

void CompactEditInPlaceValueDisplay::paintEvent(QPaintEvent*) {
  if (!_editable || !(_pressed || _hovered)) return;
  // The tap feedback: a faint wash with corners of radius 4.
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QColor wash = kit::isDark() ? QColor(255, 255, 255) : QColor(0, 0, 0);
  wash.setAlphaF(_pressed ? 0.10f : 0.04f);
  QPainterPath path;
  path.addRoundedRect(QRectF(rect()), 4, 4);
  painter.fillPath(path, wash);
}

void CompactEditInPlaceValueDisplay::mousePressEvent(QMouseEvent* event) {
  // A press not handled here goes to QWidget, which ignores it and so lets it travel on to the
  // parent.
  if (!_editable || event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  _pressed = true;
  update();
}

void CompactEditInPlaceValueDisplay::mouseReleaseEvent(QMouseEvent* event) {
  if (!_pressed) return QWidget::mouseReleaseEvent(event);
  _pressed = false;
  update();
  // Letting go outside the line cancels the tap. _editable is asked again because it may have
  // changed since the press, and the signal comes last, once the press is cleared.
  if (_editable && rect().contains(event->position().toPoint())) emit tapped();
}

void CompactEditInPlaceValueDisplay::keyPressEvent(QKeyEvent* event) {
  if (_editable && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)) {
    emit tapped();
    return;
  }
  QWidget::keyPressEvent(event);
}

void CompactEditInPlaceValueDisplay::enterEvent(QEnterEvent*) {
  _hovered = true;
  update();
}

void CompactEditInPlaceValueDisplay::leaveEvent(QEvent*) {
  _hovered = false;
  // Drops an unfinished press too, so a release that comes later is not a tap.
  _pressed = false;
  update();
}

}  // namespace tavoro
