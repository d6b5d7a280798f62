// Asks for one name and gives it back trimmed: the quick create step of the scan review screens
// ("New Unit", "New Brand", ...). A centred dialog on wide layouts, a full page on phones. It only
// collects the text; creating the record is the caller's work.
#pragma once

#include "widgets/shared/dialog/responsive_form_modal.h"

#include <optional>

namespace tavoro {

class FormInput;

class AddNameDialog : public ResponsiveFormModalScaffold {
  Q_OBJECT
 public:
  AddNameDialog(const QString& title, const QString& label, const std::optional<QString>& hintText = std::nullopt,
                const std::optional<QString>& initialValue = std::nullopt, QWidget* parent = nullptr);

  static QCoro::Task<std::optional<QString>> show(QWidget* context, QString label, QString title,
                                                  std::optional<QString> hintText = std::nullopt,
                                                  std::optional<QString> initialValue = std::nullopt);
  static OverlayRoute* open(QWidget* context, const QString& label, const QString& title,
                            const std::optional<QString>& hintText = std::nullopt,
                            const std::optional<QString>& initialValue = std::nullopt);

  // The field's error: `label` + " is required" for a text that is empty after trimming.
  static std::optional<QString> validate(const QString& label, const QString& text);

  FormInput* field() const { return _field; }
  // Validates; when valid closes the modal with the trimmed text, else shows the error under the
  // field.
  void save();

 private:
  FormInput* _field = nullptr;
};

}  // namespace tavoro
