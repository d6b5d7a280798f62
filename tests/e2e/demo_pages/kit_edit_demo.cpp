// Demo page of the edit-in-place fields for the end-to-end tests:
// - "kit_edit": a detail row "Notes" whose dialog field saves with PATCH
//   "/admin/<store>/kit-demo/5" {"notes": <text>} and shows the saved text on its next build. The
//   compact display is named "kit_edit_notes".
#include <QPointer>
#include <QVBoxLayout>

#include <qcoro/qcorotask.h>

#include "app/interceptor/api/api_request.h"
#include "app/interceptor/api/api_response.h"
#include "demo_page_registry.h"
#include "shared/models/json.h"
#include "shared/services/session_api.h"
#include "widgets/shared/edit_in_place/edit_in_place_fields.h"
#include "widgets/shared/edit_in_place/editable_detail_row.h"

namespace tavoro::e2e {

namespace {

class EditDemo : public QWidget {
 public:
  explicit EditDemo(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("kit_edit_demo"));
    auto* layout = new QVBoxLayout(this);
    _notes = new EditInPlaceDialogField(notesParams(), this);
    layout->addWidget(new EditableDetailRow(QStringLiteral("Notes"), _notes, QColor(0xFF6B7280), 130, this));
    layout->addStretch(1);
  }

 private:
  EditInPlaceDialogFieldParams notesParams() {
    QPointer<EditDemo> self(this);
    return {.value = _value, .title = QStringLiteral("Edit Notes"), .emptyDisplayText = QStringLiteral("Add notes"),
            .onSave = [self](QString text) { return saveNotes(self, std::move(text)); },
            .semanticsIdentifier = QStringLiteral("kit_edit_notes")};
  }

  // One PATCH with the one key, then the field shows the saved text.
  static QCoro::Task<void> saveNotes(QPointer<EditDemo> self, QString text) {
    ApiRequest<bool> request;
    request.patch(QStringLiteral("/admin/") + StoreBootstrapApi::_storeId().value_or(QString()) +
                  QStringLiteral("/kit-demo/5"));
    request.payload = Json{{"notes", text.toStdString()}};
    request.onSuccess = [](const ApiResponse&) { return true; };
    request.onError = [](const ApiResponse& response) -> bool { throw ApiException(response.message); };
    co_await request.execute(QPointer<QObject>(self.data()));
    if (!self) co_return;
    self->_value = text;
    self->_notes->setParams(self->notesParams());
  }

  QString _value;
  EditInPlaceDialogField* _notes = nullptr;
};

const DemoPageRegistration editDemo{QStringLiteral("kit_edit"), [](QWidget* parent) { return new EditDemo(parent); }};

}  // namespace

}  // namespace tavoro::e2e
