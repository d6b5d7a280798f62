#pragma once
// Stand-in until the add-plan form lands: a bare dialog ("add_plan_dialog") with the plan's name
// ("add_plan_name") and "Add Plan" ("add_plan_submit") creating a monthly, unlimited plan at a
// price of 0. It completes with the created plan, or none when closed or when nothing came back.
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>
#include <optional>

#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotask.h>

#include "screens/admin/plans/plans_controller.h"
#include "shared/models/booking_models.h"

namespace tavoro {

class AddPlanDialog {
 public:
  static QCoro::Task<std::optional<MembershipPlan>> show(QWidget* context) {
    QPointer<QWidget> owner(context);
    QPointer<QDialog> dialog = new QDialog(context ? context->window() : nullptr);
    dialog->setObjectName(QStringLiteral("add_plan_dialog"));
    auto* column = new QVBoxLayout(dialog);
    auto* name = new QLineEdit(dialog);
    name->setObjectName(QStringLiteral("add_plan_name"));
    column->addWidget(name);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, dialog);
    QPushButton* submit = buttons->addButton(QStringLiteral("Add Plan"), QDialogButtonBox::AcceptRole);
    submit->setObjectName(QStringLiteral("add_plan_submit"));
    auto typed = std::make_shared<QString>();
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, [dialog, name, typed] {
      *typed = name->text();
      dialog->accept();
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    column->addWidget(buttons);
    dialog->open();
    QDialog* shown = dialog.data();
    const int result = co_await qCoro(shown, &QDialog::finished);
    if (dialog) dialog->deleteLater();
    if (result != QDialog::Accepted || !owner) co_return std::nullopt;
    NewPlanFields fields;
    fields.name = *typed;
    fields.billingInterval = QStringLiteral("monthly");
    fields.durationDays = billingIntervalDurationDays(fields.billingInterval);
    QPointer<QObject> requestContext(owner.data());
    co_return co_await PlansController::createPlan(requestContext, fields);
  }
};

}  // namespace tavoro
