/*
 * Builds the message field and the send button and keeps the field and the controller's
 * `inputText` equal. Typing goes from the field's `textChanged` to the controller, a change in the
 * controller comes back through `inputTextChanged`, and `_mirroring` stops either one from
 * echoing. A click on the button and Enter, caught in `eventFilter`, both run the controller's
 * `sendMessage` as a detached task. `_fitHeight` sets the heights of the field and its box from
 * the wrapped lines, and runs after a text, size or theme change.
 */
#include "screens/admin/zelka/widgets/zelka_input_bar.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/services/theme_service.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/progress_ring.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

namespace tavoro {
namespace {
constexpr int kFieldPadY = 9;
constexpr int kFieldPadX = 14;
// The field's own margin round its text, inside the box's padding.
constexpr int kDocMargin = 4;
}  // namespace

ZelkaSendButton::ZelkaSendButton(QWidget* parent) : QAbstractButton(parent) {
  setObjectName(QStringLiteral("zelka_send"));
  setAccessibleName(QStringLiteral("Send"));
  setFixedSize(diameter, diameter);
  setCursor(Qt::PointingHandCursor);
  // Tab can reach the button, but a click leaves the focus, and so the caret, in the field.
  setFocusPolicy(Qt::TabFocus);
  _spinner = new ProgressRing(18, this);
  _spinner->setColor(Qt::white);
  _spinner->setAttribute(Qt::WA_TransparentForMouseEvents);
  _spinner->move((diameter - 18) / 2, (diameter - 18) / 2);
  _spinner->hide();
}

// The button stays enabled while busy; `_send` is what turns a click away then.
void ZelkaSendButton::setBusy(bool busy) {
  if (busy == _busy) return;
  _busy = busy;
  _spinner->setVisible(busy);
  setCursor(busy ? Qt::ArrowCursor : Qt::PointingHandCursor);
  update();
}

void ZelkaSendButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  QColor fill = ColorsConfig::dynamicPrimary();
  if (isDown() && !_busy) fill = fill.darker(115);
  painter.setBrush(fill);
  painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
  if (hasFocus()) {
    painter.setPen(QPen(ColorsConfig::withAlpha(Qt::white, 0.8), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRectF(rect()).adjusted(3, 3, -3, -3));
  }
  if (_busy) return;
  const int side = 20;
  // One pixel right of the middle: (42 - 20) / 2 + 1 = 12 from the left, 11 from the top.
  painter.drawPixmap(QPoint((width() - side) / 2 + 1, (height() - side) / 2),
                     AppIcons::pixmap(AppIcon::send, side, Qt::white, devicePixelRatioF()));
}

bool ZelkaFieldBox::isOutlined() const { return _field && _field->hasFocus(); }

void ZelkaFieldBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const bool outlined = isOutlined();
  const qreal pen = outlined ? 2 : 1;
  // A stroke is centred on its path, so the box shrinks by half the pen, 1 or 0.5 pixels, to keep
  // the whole outline inside the widget.
  const QRectF box = QRectF(rect()).adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2);
  // Half the height turns a low box into a pill; from a box of 42 pixels up the corners stay at
  // 21.
  const qreal radius = qMin<qreal>(21, box.height() / 2);
  painter.setPen(QPen(outlined ? ColorsConfig::dynamicPrimary() : ColorsConfig::dynamicInputBorder(), pen));
  painter.setBrush(ColorsConfig::dynamicSurface());
  painter.drawRoundedRect(box, radius, radius);
}

void ZelkaFieldBox::mousePressEvent(QMouseEvent* event) {
  if (_field) _field->setFocus(Qt::MouseFocusReason);
  QWidget::mousePressEvent(event);
}

ZelkaInputBar::ZelkaInputBar(ZelkaChatController& controller, QWidget* parent)
    : QWidget(parent), _controller(&controller) {
  setObjectName(QStringLiteral("zelka_input_bar"));
  _box = new ZelkaFieldBox(this);
  _box->setObjectName(QStringLiteral("zelka_input_box"));
  _box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  _field = new QPlainTextEdit(_box);
  _box->setField(_field);
  auto* boxLayout = new QHBoxLayout(_box);
  // The document's own margin supplies the rest: 14 - 4 = 10 on the left plus 4 puts the text at
  // 14, and 9 - 4 = 5 above plus 4 puts it at 9. The right side takes 4 less.
  boxLayout->setContentsMargins(kFieldPadX - kDocMargin, kFieldPadY - kDocMargin, kFieldPadX - 2 * kDocMargin,
                                kFieldPadY - kDocMargin);
  boxLayout->addWidget(_field);
  _field->setObjectName(QStringLiteral("zelka_input"));
  _field->setAccessibleName(QStringLiteral("Message to ZELKA"));
  _field->setPlaceholderText(hint);
  _field->setFont(kitFont(14));
  _field->setTabChangesFocus(true);
  _field->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  _field->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _field->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _field->document()->setDocumentMargin(kDocMargin);
  _field->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  _field->setFrameShape(QFrame::NoFrame);
  _field->viewport()->setAutoFillBackground(false);
  _field->installEventFilter(this);
  // Filled before `textChanged` is connected, so the controller's text isn't written back to it.
  _field->setPlainText(controller.inputText());

  _sendButton = new ZelkaSendButton(this);
  _sendButton->setBusy(controller.isSending());

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 8, 16, 4);
  row->setSpacing(10);
  row->addWidget(_box, 1, Qt::AlignBottom);
  row->addWidget(_sendButton, 0, Qt::AlignBottom);

  connect(_field, &QPlainTextEdit::textChanged, this, [this] {
    // Runs before the guard, because text set by the controller has to refit the field too.
    _fitHeight();
    if (_mirroring || !_controller) return;
    _mirroring = true;
    _controller->setInputText(_field->toPlainText());
    _mirroring = false;
  });
  connect(&controller, &ZelkaChatController::inputTextChanged, this, [this](const QString& text) {
    // Equal text is skipped as well, because `setPlainText` would drop the undo history and move
    // the caret.
    if (_mirroring || _field->toPlainText() == text) return;
    _mirroring = true;
    _field->setPlainText(text);
    _field->moveCursor(QTextCursor::End);
    _mirroring = false;
  });
  connect(&controller, &ZelkaChatController::isSendingChanged, _sendButton, &ZelkaSendButton::setBusy);
  connect(_sendButton, &QAbstractButton::clicked, this, &ZelkaInputBar::_send);
  if (ThemeService* theme = ThemeService::to()) {
    connect(theme, &ThemeService::themeChanged, this, &ZelkaInputBar::_applyTheme);
  }
  // Comes after the children are made, as it touches the box, the field and the button.
  _applyTheme();
  _fitHeight();
}

void ZelkaInputBar::_send() {
  if (!_controller || _controller->isSending()) return;
  runDetached(_controller->sendMessage(), QStringLiteral("sending a message to Zelka"));
}

bool ZelkaInputBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _field && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Return and the keypad's Enter are both taken here, and the true below keeps the field from
    // adding a line break of its own.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      if (key->modifiers() & Qt::ShiftModifier) {
        _field->insertPlainText(QStringLiteral("\n"));
      } else if (_controller) {
        // A pending reply makes the controller ignore it, and the typed text stays.
        runDetached(_controller->sendMessage(), QStringLiteral("sending a message to Zelka"));
      }
      return true;
    }
  } else if (watched == _field && event->type() == QEvent::Resize) {
    _fitHeight();
  } else if (watched == _field && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
    // The box paints its outline from the field's focus but gets no focus event itself, so it has
    // to be told to repaint.
    _box->update();
  }
  return QWidget::eventFilter(watched, event);
}

void ZelkaInputBar::_fitHeight() {
  // The lines as wrapped at the field's width: one at least, four at most.
  int lines = 0;
  for (QTextBlock block = _field->document()->begin(); block.isValid(); block = block.next()) {
    const QTextLayout* layout = block.layout();
    // A block that isn't laid out yet counts as one line.
    lines += layout && layout->lineCount() > 0 ? layout->lineCount() : 1;
    if (lines >= maxLines) break;
  }
  _shownLines = std::clamp(lines, 1, maxLines);
  const int lineHeight = _field->fontMetrics().lineSpacing();
  // With a line spacing of 17, one line gives 17 + 8 + 1 = 26 and a box of 26 + 10 = 36; four
  // lines give 77 and 87.
  const int height = _shownLines * lineHeight + 2 * kDocMargin + 1;
  // Changing the height sends the field a Resize, which leads back here through `eventFilter`, so
  // a height already set is left alone.
  if (_field->height() != height || _field->minimumHeight() != height) _field->setFixedHeight(height);
  _box->setFixedHeight(height + 2 * (kFieldPadY - kDocMargin));
  _field->setVerticalScrollBarPolicy(lines > maxLines ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void ZelkaInputBar::_applyTheme() {
  const QColor primary = ColorsConfig::dynamicPrimary();
  QPalette palette = _field->palette();
  // The box paints the surface, so the field's own background has to let it through.
  palette.setColor(QPalette::Base, Qt::transparent);
  palette.setColor(QPalette::Text, ColorsConfig::dynamicTextPrimary());
  palette.setColor(QPalette::PlaceholderText, ColorsConfig::dynamicTextSecondary());
  palette.setColor(QPalette::Highlight, ColorsConfig::withAlpha(primary, 0.3));
  palette.setColor(QPalette::HighlightedText, ColorsConfig::dynamicTextPrimary());
  _field->setPalette(palette);
  _field->setStyleSheet(QStringLiteral("QPlainTextEdit{background:transparent;border:none;padding:0;margin:0;}"));
  _box->update();
  _sendButton->update();
  _fitHeight();
}

}  // namespace tavoro
