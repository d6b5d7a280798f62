#pragma once

// A phone list's app-bar title that turns into its search bar: the page's title (page 0), or,
// while a search is open, a read-only 40 px field centred in the bar's height (page 1) with the
// search mark at its left and a clear action at its right. The field shows the keyword, or the
// "Letter: X" hint while a letter is chosen; a tap on it reports `fieldTapped` (the list opens its
// search page again), the clear action `clearTriggered`.

// Header only: the class is small and its inline members keep the app library's unity batches as
// they are.

#include <QAction>
#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QString>
#include <QVBoxLayout>

#include <optional>

#include "app/config/colors_config.h"
#include "widgets/shared/icons/app_icons.h"

namespace tavoro {

class ListSearchTitle : public QStackedWidget {
  Q_OBJECT

 public:
  // `title` becomes page 0; the field and its clear action are named `fieldName` and `clearName`.
  ListSearchTitle(QWidget* title, const QString& fieldName, const QString& clearName, QWidget* parent = nullptr);

  QLineEdit* field() const { return _field; }

  // The page to show and what the field holds: the keyword, the letter's hint or `hint`, and the
  // clear action while a keyword (not blank) or a letter is set.
  void showSearch(bool open, const QString& keyword, const std::optional<QString>& letter, const QString& hint);

 signals:
  void fieldTapped();
  void clearTriggered();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* _field = nullptr;
  QAction* _clearAction = nullptr;
};

inline ListSearchTitle::ListSearchTitle(QWidget* title, const QString& fieldName, const QString& clearName,
                                        QWidget* parent)
    : QStackedWidget(parent) {
  addWidget(title);
  _field = new QLineEdit();
  _field->setObjectName(fieldName);
  _field->setReadOnly(true);
  _field->setFixedHeight(40);
  QFont fieldFont = _field->font();
  fieldFont.setPixelSize(14);
  _field->setFont(fieldFont);
  _field->setCursor(Qt::PointingHandCursor);
  _field->addAction(AppIcons::icon(AppIcon::search, ColorsConfig::dynamicTextSecondary()), QLineEdit::LeadingPosition);
  _clearAction = _field->addAction(AppIcons::icon(AppIcon::close, ColorsConfig::dynamicTextSecondary()),
                                   QLineEdit::TrailingPosition);
  _clearAction->setObjectName(clearName);
  _clearAction->setToolTip(QStringLiteral("Clear"));
  connect(_clearAction, &QAction::triggered, this, &ListSearchTitle::clearTriggered);
  _field->installEventFilter(this);
  // The field keeps its 40 px, centred in the bar's height.
  auto* fieldBox = new QWidget();
  auto* fieldColumn = new QVBoxLayout(fieldBox);
  fieldColumn->setContentsMargins(0, 0, 0, 0);
  fieldColumn->addWidget(_field, 0, Qt::AlignVCenter);
  addWidget(fieldBox);
}

inline void ListSearchTitle::showSearch(bool open, const QString& keyword, const std::optional<QString>& letter,
                                 const QString& hint) {
  setCurrentIndex(open ? 1 : 0);
  _field->setText(keyword);
  _field->setPlaceholderText(letter ? QStringLiteral("Letter: ") + *letter : hint);
  _clearAction->setVisible(!keyword.trimmed().isEmpty() || letter.has_value());
}

inline bool ListSearchTitle::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _field && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    emit fieldTapped();
    return true;
  }
  return QStackedWidget::eventFilter(watched, event);
}

}  // namespace tavoro
