// A generic outlined drop-down: one selected value out of a list of entries, a hint while nothing
// is selected. Values are carried as QVariant so any item type can be offered.
#pragma once

#include "widgets/shared/icons/app_icons.h"

#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;

namespace tavoro {

class FormDropdown : public QWidget {
  Q_OBJECT
 public:
  struct Item {
    QVariant value;
    QString text;
    AppIcon icon = AppIcon::none;
  };
  using Validator = std::function<std::optional<QString>(const QVariant&)>;

  explicit FormDropdown(QWidget* parent = nullptr);

  void setItems(const QList<Item>& items);
  QList<Item> items() const { return _items; }
  // An invalid QVariant selects nothing (the hint shows). A value that is not among the items
  // also selects nothing.
  void setValue(const QVariant& value);
  QVariant value() const;
  void setHint(const QString& hint);
  QString hint() const;
  void setOnChanged(std::function<void(const QVariant&)> onChanged);

  void setValidator(Validator validator);
  bool validate();
  QString errorText() const { return _error; }

  QComboBox* comboBox() const { return _combo; }

 signals:
  // The user picked an entry.
  void changed(const QVariant& value);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void applyStyle();

  QList<Item> _items;
  QComboBox* _combo;
  QLabel* _errorLabel;
  QString _error;
  Validator _validator;
  std::function<void(const QVariant&)> _onChanged;
};

}  // namespace tavoro
