// A menu button: either a labelled rounded box (filled, or outlined) with a drop-down arrow, or an
// icon button (three vertical dots by default). The menu lists `ActionMenuItem`s; choosing an
// enabled entry reports its value to `onSelected`, dismissing the menu reports nothing.
#pragma once

#include "widgets/shared/icons/app_icons.h"

#include <QAbstractButton>
#include <QColor>
#include <QPointer>

#include <functional>
#include <optional>
#include <vector>

#include <QMenu>
class QToolButton;

namespace tavoro {

struct ActionMenuItem {
  QString value;
  QString label;
  AppIcon icon = AppIcon::none;
  std::optional<QColor> color;
  bool enabled = true;
};

struct ActionDropdownOptions {
  std::optional<QString> tooltip;
  AppIcon icon = AppIcon::none;
  std::optional<QColor> foregroundColor;
  std::optional<int> width;
  std::optional<int> height;
  bool iconOnly = false;
  AppIcon menuIcon = AppIcon::moreVertical;
  bool outlined = false;
  std::optional<QColor> borderColor;
  std::optional<int> fontSize;
  bool compact = false;
};

class ActionDropdownButton : public QWidget {
  Q_OBJECT
 public:
  using OnSelected = std::function<void(const QString& value)>;

  using Options = ActionDropdownOptions;

  ActionDropdownButton(const QString& label, std::vector<ActionMenuItem> items, OnSelected onSelected,
                       const QColor& color, const Options& options = {}, QWidget* parent = nullptr);

  QString label() const { return _label; }
  const Options& options() const { return _options; }
  int fontSize() const { return _options.fontSize.value_or(14); }
  // Entry height and entry icon size for this button's font size.
  int entryHeight() const { return fontSize() > 12 ? 36 : 32; }
  int entryIconSize() const { return fontSize() > 12 ? 18 : 16; }
  // The clickable part: the labelled box or the icon button.
  QAbstractButton* trigger() const { return _trigger; }
  // The menu while it is open (null otherwise).
  QMenu* openMenu() const { return _menu; }
  // Builds and opens the menu; does nothing when the button is not laid out in a window.
  void showMenu();

 private:
  QMenu* buildMenu();
  void choose(const QString& value);

  QString _label;
  std::vector<ActionMenuItem> _items;
  OnSelected _onSelected;
  QColor _color;
  Options _options;
  QAbstractButton* _trigger = nullptr;
  QPointer<QMenu> _menu;
};

}  // namespace tavoro
