// Every form that creates a record, driven through its controller at the fake server: a create
// answered 201 {"message": "ok"} (the server did it, its record is not in the answer) leaves the
// form recorded, the next submit sends nothing, the open list is read again and the body sent is
// the form's. A create whose answer never came back reads the list again and stays offered.
#include <QDate>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

#include "app/interceptor/api/api_messages.h"
#include "app/services/user_messages.h"
#include "auth_test_env.h"
#include "locator.h"
#include "screens/admin/plans/add_plan/add_plan_controller.h"
#include "screens/admin/plans/plans_controller.h"
#include "screens/admin/services/add_service/add_service_form_controller.h"
#include "screens/admin/services/services_controller.h"
#include "screens/admin/warranties/create_claim/create_claim_form_controller.h"
#include "screens/admin/warranties/create_policy/create_policy_form_controller.h"
#include "screens/admin/warranties/create_registration/create_registration_form_controller.h"
#include "screens/admin/warranties/warranties_controller.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "test_registry.h"

using namespace tavoro;
using namespace tavoro::test;

namespace {

// One form: where it creates, the list it reads again, the open list (leased while the case
// runs), the form filled in, its submit, and whether it holds the create as recorded.
struct CreateCase {
  const char* name;
  QByteArray createPath;
  QByteArray listPath;
  Json sentBody;
  std::function<std::shared_ptr<void>()> openList;
  std::function<std::shared_ptr<QObject>()> fill;
  std::function<bool(QObject* form)> submit;  // true once the submit has ended
  std::function<bool(QObject* form)> recorded;
};

const Json kEmptyPage{{"data", Json::array()}, {"total", 0}, {"page", 1}, {"last_page", 1},
                      {"limit", 20}, {"has_next_page", false}, {"has_previous_page", false}};

template <typename Controller>
std::shared_ptr<void> leaseList() {
  return std::make_shared<Locator::Lease<Controller>>(Locator::instance().lease(std::make_unique<Controller>()));
}

template <typename Form, typename Save>
std::function<bool(QObject*)> submitWith(Save save) {
  return [save](QObject* form) { return awaitTask(save(static_cast<Form*>(form))).finished; };
}

template <typename Form>
std::function<bool(QObject*)> recordedOf() {
  return [](QObject* form) { return static_cast<Form*>(form)->isRecorded(); };
}

std::vector<CreateCase> createCases() {
  WarrantyRegistration registration;
  registration.code = QStringLiteral("WR-1");
  return {
      {"membership plan", "/admin/membership-plans", "/admin/membership-plans/search",
       Json{{"name", "Gold"}, {"price", 99.5}},
       leaseList<PlansController>,
       [] {
         auto form = std::make_shared<AddPlanFormController>();
         // The form opens once its services have been asked for.
         awaitTask(form->loadServices(form.get()));
         form->setName(QStringLiteral("Gold"));
         form->setPrice(QStringLiteral("99.5"));
         return form;
       },
       submitWith<AddPlanFormController>([](AddPlanFormController* f) { return f->save(f); }),
       recordedOf<AddPlanFormController>()},
      {"service", "/admin/7/services", "/admin/7/services/all/search", Json{{"name", "Massage"}},
       leaseList<ServicesController>,
       [] {
         auto form = std::make_shared<AddServiceFormController>();
         form->setName(QStringLiteral("Massage"));
         form->setPrice(QStringLiteral("500"));
         return form;
       },
       submitWith<AddServiceFormController>([](AddServiceFormController* f) { return f->save(f); }),
       recordedOf<AddServiceFormController>()},
      {"warranty policy", "/admin/7/warranties/policies", "/admin/7/warranties/policies/search",
       Json{{"name", "Basic"}, {"duration_value", 6}, {"duration_unit", "months"}},
       leaseList<WarrantiesController>,
       [] {
         auto form = std::make_shared<CreatePolicyFormController>();
         form->setName(QStringLiteral("Basic"));
         form->setDurationValue(QStringLiteral("6"));
         form->setDurationUnit(QStringLiteral("months"));
         form->setCoverageType(QStringLiteral("full"));
         form->setStatus(QStringLiteral("Active"));
         return form;
       },
       submitWith<CreatePolicyFormController>([](CreatePolicyFormController* f) { return f->save(f); }),
       recordedOf<CreatePolicyFormController>()},
      {"warranty claim", "/admin/7/warranties/claims", "/admin/7/warranties/claims/search",
       Json{{"warranty_registration_code", "WR-1"}, {"issue_description", "Cracked"}},
       leaseList<WarrantiesController>,
       [registration] {
         auto form = std::make_shared<CreateClaimFormController>();
         form->setRegistration(registration);
         form->setIssue(QStringLiteral("Cracked"));
         return form;
       },
       submitWith<CreateClaimFormController>([](CreateClaimFormController* f) { return f->save(); }),
       recordedOf<CreateClaimFormController>()},
      {"warranty item", "/admin/7/warranties/registrations", "/admin/7/warranties/registrations/search",
       Json{{"warranty_policy_id", "p1"}, {"customer_id", "c1"}, {"serial_number", "SN-1"}},
       leaseList<WarrantiesController>,
       [] {
         auto form = std::make_shared<CreateRegistrationFormController>();
         form->setPolicyId(QStringLiteral("p1"));
         form->setCustomerId(QStringLiteral("c1"));
         form->setSerialNumber(QStringLiteral("SN-1"));
         form->setProductName(QStringLiteral("Phone"));
         form->setPurchaseDate(QDate(2026, 3, 1));
         return form;
       },
       submitWith<CreateRegistrationFormController>([](CreateRegistrationFormController* f) { return f->save(f); }),
       recordedOf<CreateRegistrationFormController>()},
  };
}

// The body sent holds each of `expected`'s keys with its value.
bool holds(const Json& sent, const Json& expected) {
  for (const auto& [key, value] : expected.items()) {
    if (!sent.contains(key) || sent[key] != value) return false;
  }
  return true;
}

}  // namespace

class TstCreateOutcomes : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    _server = std::make_unique<FakeRestServer>();
    QVERIFY(useApiBase(_server->apiUrl()));
    _env = std::make_unique<AuthTestEnv>();
    _env->auth().setSelectedStore(Store::fromJson(Json{{"id", 7}}), false);
    _toasts.clear();
    UserMessages::connectSink([this](UserMessages::Kind, const QString& text) { _toasts << text; });
  }
  void cleanup() {
    UserMessages::connectSink({});
    _env.reset();
    _server.reset();
  }

  // 201 {"message": "ok"}: recorded, the list read again, the next submit sends nothing.
  void acceptedWithoutItsRecordIsNeverSentAgain() {
    for (const CreateCase& form : createCases()) {
      _server->clearRequests();
      _toasts.clear();
      _server->on("POST", form.createPath).reply(201, Json{{"message", "ok"}});
      _server->on("POST", form.listPath).reply(200, Json{{"data", kEmptyPage}});
      const std::shared_ptr<void> list = form.openList();
      const std::shared_ptr<QObject> controller = form.fill();
      _toasts.clear();
      QVERIFY2(form.submit(controller.get()), form.name);
      QVERIFY2(form.recorded(controller.get()), form.name);
      QVERIFY2(_server->hits("POST", form.listPath) == 1, form.name);
      // The form's own "... could not be read" text, never the server's bare "ok".
      QVERIFY2(!_toasts.isEmpty() && !_toasts.contains(QStringLiteral("ok")),
               qPrintable(QString(form.name) + ": " + _toasts.join('|')));
      QVERIFY2(form.submit(controller.get()), form.name);
      QVERIFY2(_server->hits("POST", form.createPath) == 1, form.name);
      QList<RecordedRequest> creates;
      for (const RecordedRequest& request : _server->requests())
        if (request.path == form.createPath) creates << request;
      QVERIFY2(holds(creates.first().json(), form.sentBody),
               (QByteArray(form.name) + ": " + creates.first().body).constData());
    }
  }

  // No answer back: "may have been recorded", the list read again, the form still offered (the
  // same body goes out on the next submit).
  void noAnswerReadsTheListAgainAndStaysOffered() {
    for (const CreateCase& form : createCases()) {
      _server->clearRequests();
      _toasts.clear();
      _server->on("POST", form.createPath).reply(201, Json::object()).closeBeforeReply();
      _server->on("POST", form.listPath).reply(200, Json{{"data", kEmptyPage}});
      const std::shared_ptr<void> list = form.openList();
      const std::shared_ptr<QObject> controller = form.fill();
      _toasts.clear();
      QVERIFY2(form.submit(controller.get()), form.name);
      QVERIFY2(!form.recorded(controller.get()), form.name);
      QVERIFY2(_server->hits("POST", form.listPath) == 1, form.name);
      QVERIFY2(_toasts.contains(api_messages::kMayHaveBeenRecorded),
               qPrintable(QString(form.name) + ": " + _toasts.join('|')));
      QVERIFY2(form.submit(controller.get()), form.name);
      QVERIFY2(_server->hits("POST", form.createPath) == 2, form.name);
    }
  }

 private:
  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<AuthTestEnv> _env;
  QStringList _toasts;
};

TAVORO_TEST_MAIN(TstCreateOutcomes)
#include "tst_create_outcomes.moc"
