/*
 * Assembles ready-made widget trees for the moments when a detail page has no content to show.
 * Each builder makes a container, puts a label from messageLabel in its layout and returns the
 * container, which belongs to the given parent or, without one, to the caller. The text colour is
 * written into the label's style sheet at build time, so a block already on screen keeps its
 * colour when the theme changes.
 */
#include "widgets/shared/detail/details_states.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <exception>

namespace tavoro {

namespace {

QLabel* messageLabel(const QString& message, const QColor& color, QWidget* parent) {
  auto* label = new QLabel(message, parent);
  label->setObjectName(QStringLiteral("details_message"));
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  QFont font = QApplication::font();
  font.setPixelSize(14);
  label->setFont(font);
  // HexArgb keeps the alpha channel, which the default name() drops: black at alpha 128 becomes
  // #80000000 and stays translucent.
  label->setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent; }").arg(color.name(QColor::HexArgb)));
  return label;
}

// Keeps the content one pixel taller than the viewport.
class AlwaysScrollable : public QScrollArea {
 public:
  explicit AlwaysScrollable(QWidget* parent) : QScrollArea(parent) {}

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QScrollArea::resizeEvent(event);
    // A 400 px viewport gives a content of at least 401 px, hence a scroll range of 0 to 1. The
    // check covers a resize that comes before setWidget.
    if (widget()) widget()->setMinimumHeight(viewport()->height() + 1);
  }
};

}  // namespace

QWidget* detailsErrorState(const QString& message, const QColor& color, std::function<void()> onRetry,
                           QWidget* parent) {
  auto* block = new QWidget(parent);
  block->setObjectName(QStringLiteral("details_error_state"));
  block->setFixedHeight(180);
  auto* column = new QVBoxLayout(block);
  column->setSpacing(8);
  column->addStretch(1);
  column->addWidget(messageLabel(message, color, block));
  auto* retry = new QPushButton(QStringLiteral("Retry"), block);
  retry->setObjectName(QStringLiteral("details_retry"));
  retry->setFlat(true);
  retry->setCursor(Qt::PointingHandCursor);
  // The callback lives in the connection and, with the block as context, goes away with it. An
  // empty callback makes the click do nothing. Exceptions end here in the log because Qt does not
  // support throwing through its event loop.
  QObject::connect(retry, &QPushButton::clicked, block, [onRetry = std::move(onRetry)] {
    if (!onRetry) return;
    try {
      onRetry();
    } catch (const std::exception& error) {
      qCritical("Retry failed: %s", error.what());
    } catch (...) {
      qCritical("Retry failed");
    }
  });
  column->addWidget(retry, 0, Qt::AlignHCenter);
  column->addStretch(1);
  return block;
}

QWidget* detailsEmptyState(const QString& message, const QColor& color, QWidget* parent) {
  auto* block = new QWidget(parent);
  block->setObjectName(QStringLiteral("details_empty_state"));
  block->setFixedHeight(180);
  auto* column = new QVBoxLayout(block);
  column->addWidget(messageLabel(message, color, block), 0, Qt::AlignCenter);
  return block;
}

QWidget* detailsCenteredEmptyList(const QString& message, const QColor& color, QWidget* parent) {
  auto* scroll = new AlwaysScrollable(parent);
  scroll->setObjectName(QStringLiteral("details_centered_empty_list"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  auto* content = new QWidget(scroll);
  content->setAttribute(Qt::WA_TranslucentBackground);
  auto* column = new QVBoxLayout(content);
  column->addWidget(messageLabel(message, color, content), 0, Qt::AlignCenter);
  scroll->setWidget(content);
  // setWidget turns on the content's background fill, so the fills are switched off after it; done
  // earlier, that call would undo it.
  scroll->viewport()->setAutoFillBackground(false);
  content->setAutoFillBackground(false);
  return scroll;
}

}  // namespace tavoro
