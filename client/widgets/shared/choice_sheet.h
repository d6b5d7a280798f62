// Asks the user to pick one of a few large, described options and gives back the picked
// option's value: a centred dialog with desktop chrome, a bottom sheet with "Cancel" otherwise.
// Closing without a pick gives none.
#pragma once

#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/overlay_route.h"

#include <QAbstractButton>
#include <QList>

#include <optional>

namespace tavoro {

template <typename T>
struct ChoiceSheetOption {
  T value;
  AppIcon icon;
  QString title;
  QString description;
  // Automation identifier of the option's tile (its objectName); none: "choice_option_<index>".
  std::optional<QString> semanticsIdentifier;
};

// One option, with its value held untyped (the typed front end below fills it).
struct ChoiceEntry {
  std::any value;
  AppIcon icon = AppIcon::none;
  QString title;
  QString description;
  std::optional<QString> semanticsIdentifier;
};

// One option's tile: icon in a tinted square, title and one-line description; a press closes the
// dialog or sheet with the option's value.
class ChoiceSheetTile : public QAbstractButton {
  Q_OBJECT
 public:
  ChoiceSheetTile(const ChoiceEntry& entry, int index, QWidget* parent = nullptr);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  bool _hover = false;
};

// Opens the dialog (`useDialog`) or the sheet; the route closes with the picked entry's value.
OverlayRoute* openChoice(QWidget* context, QList<ChoiceEntry> options, const QString& subtitle, const QString& title,
                         AppIcon icon, bool useDialog, std::optional<std::type_index> resultType = std::nullopt);
// The dialog with desktop chrome (every view mode but the phone one), else the sheet.
bool choiceUsesDialog(const QWidget* context);

template <typename T>
QCoro::Task<std::optional<T>> showChoiceSheet(QWidget* context, QList<ChoiceSheetOption<T>> options, QString subtitle,
                                              QString title, AppIcon icon = AppIcon::list) {
  QList<ChoiceEntry> entries;
  for (const ChoiceSheetOption<T>& option : options) {
    entries.append(ChoiceEntry{std::any(option.value), option.icon, option.title, option.description,
                               option.semanticsIdentifier});
  }
  QPointer<OverlayRoute> route = openChoice(context, std::move(entries), subtitle, title, icon,
                                            choiceUsesDialog(context), std::type_index(typeid(T)));
  std::optional<T> picked = co_await awaitOverlayValue<T>(route);
  co_return picked;
}

}  // namespace tavoro
