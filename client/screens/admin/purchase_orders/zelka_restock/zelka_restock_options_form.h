#pragma once
// The assistant's options form in the responsive form frame: a budget, the days to cover, the
// sales history to read and free instructions, all optional and sent only when filled in. A text
// that cannot be read (a budget of "abc", 7.5 days) is not left out quietly: the field says so
// and the form stays open.
#include "screens/admin/purchase_orders/zelka_restock/zelka_restock_options.h"
#include "widgets/shared/dialog/responsive_form_modal.h"

class QLabel;

namespace tavoro {

class FormInput;

class ZelkaRestockOptionsForm : public ResponsiveFormModalScaffold {
  Q_OBJECT
 public:
  static constexpr int kDialogWidth = 520;

  explicit ZelkaRestockOptionsForm(QWidget* parent = nullptr);

  FormInput* budgetField() const { return _budget; }
  FormInput* coverageField() const { return _coverage; }
  FormInput* lookbackField() const { return _lookback; }
  FormInput* instructionsField() const { return _instructions; }
  QLabel* introLabel() const { return _intro; }

  // What the fields hold now, read as "Analyze" reads them.
  ZelkaRestockOptions _options() const;
  // Checks the fields and closes the form with `_options()`; stays open on a text it cannot read.
  void _submit();

 private:
  void _applyTheme();

  QWidget* _form = nullptr;
  QLabel* _intro = nullptr;
  FormInput* _budget = nullptr;
  FormInput* _coverage = nullptr;
  FormInput* _lookback = nullptr;
  FormInput* _instructions = nullptr;
};

}  // namespace tavoro
