// The smallest app the engine can run: an empty root view, ready at once.
#include <QWidget>

#include "tavoro/engine/engine.h"

extern "C" TAVORO_PLUGIN_EXPORT void tavoro_entry_main(tavoro::engine::AppHost* host,
                                                       const std::vector<std::string>*) {
  auto* root = new QWidget();
  root->setObjectName(QStringLiteral("plugins_test_root"));
  host->setRootView(root);
  host->firstFrameReady();
}
