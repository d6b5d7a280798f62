#pragma once
// The phone card of one reference-data record as a widget (the phone set-up lists paint the same
// card from the same options: setup_card_delegate.h). It holds no state of its own beyond what it
// was given: every action is a callback of the caller. The menu offers the archived entries ("Restore", "Permanently
// Delete") on an archived card and the active ones ("Apply to All", "Remove from All", "Set as
// Default") otherwise, each only when its action is given; a chosen entry's action is awaited.
#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "widgets/shared/icons/app_icons.h"

class QLabel;
class QToolButton;

namespace tavoro {

class LineElidedLabel;

// A card action; awaited by the card (menu entries) or started (tap, remove).
using SetupCardAction = std::function<QCoro::Task<>()>;

struct SetupItemCardOptions {
  QString title;
  std::optional<QString> subtitle;
  std::optional<QString> badge;
  bool isArchived = false;
  SetupCardAction onTap;
  // Its presence shows the remove button.
  SetupCardAction onDelete;
  SetupCardAction onRestore;
  SetupCardAction onPermanentDelete;
  SetupCardAction onApplyToAll;
  SetupCardAction onRemoveFromAll;
  SetupCardAction onSetDefault;
  AppIcon icon = AppIcon::label;
  std::optional<QDateTime> createdAt;
  std::optional<QDateTime> updatedAt;
  bool showStatus = false;
  // The card's objectName; the remove button is identifier + "_remove", the menu button
  // identifier + "_menu".
  QString identifier;
};

struct SetupCardMenuEntry {
  QString text;
  // "restore", "permanent_delete", "apply", "remove", "set_default".
  QString value;
  bool destructive = false;
};

// The menu entries of a card in their order: by the archived flag alone, each only when its
// action is given.
QList<SetupCardMenuEntry> setupCardMenuEntries(const SetupItemCardOptions& options);

// "Updated " + the update date when both times fall on different calendar days; otherwise
// "Added " + the creation date (or the update date without one); none without either time.
std::optional<QString> setupCardTimestampLabel(const std::optional<QDateTime>& createdAt,
                                               const std::optional<QDateTime>& updatedAt);

class SetupItemCard : public QWidget {
  Q_OBJECT

 public:
  explicit SetupItemCard(SetupItemCardOptions options, QWidget* parent = nullptr);

  const SetupItemCardOptions& options() const { return _options; }
  QList<SetupCardMenuEntry> menuEntries() const { return setupCardMenuEntries(_options); }

  // Null when not shown.
  QToolButton* removeButton() const { return _removeButton; }
  QToolButton* menuButton() const { return _menuButton; }
  QLabel* timestampLabel() const { return _timestampLabel; }
  LineElidedLabel* subtitleLabel() const { return _subtitleLabel; }
  QWidget* statusChip() const { return _statusChip; }
  QLabel* badgeLabel() const { return _badgeLabel; }

  // Runs the entry of this value, as choosing it in the menu does; awaited. Unknown values and
  // entries the card does not offer do nothing.
  QCoro::Task<> runMenuEntry(QString value);
  bool isRunningAction() const { return _running; }

 signals:
  // The menu about to open (tests choose from it).
  void menuOpened(QWidget* menu);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void _openMenu();

  SetupItemCardOptions _options;
  QToolButton* _removeButton = nullptr;
  QToolButton* _menuButton = nullptr;
  QLabel* _timestampLabel = nullptr;
  LineElidedLabel* _subtitleLabel = nullptr;
  QWidget* _statusChip = nullptr;
  QLabel* _badgeLabel = nullptr;
  bool _running = false;
};

// "Permanently Delete", "Permanently delete the <kind word> "<name>"? …", confirm "Delete
// Permanently": true only when the confirm button was pressed.
QCoro::Task<bool> setupConfirmPermanentDelete(QWidget* context, QString kindWord, QString name);
QString setupPermanentDeleteMessage(const QString& kindWord, const QString& name);

// The caller's title and message with the confirm label "Proceed": true only when confirmed.
QCoro::Task<bool> setupConfirmAction(QWidget* context, QString message, QString title);

}  // namespace tavoro

Q_DECLARE_METATYPE(tavoro::SetupItemCardOptions)
