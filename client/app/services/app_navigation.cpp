/*
 * Holds the one process-wide navigation pointer, which install() overwrites and the destructor
 * clears only for the installed object.
 */
#include "app/services/app_navigation.h"

namespace tavoro {

namespace {
AppNavigation* gInstalled = nullptr;
}

AppNavigation::~AppNavigation() {
  if (gInstalled == this) gInstalled = nullptr;
}

AppNavigation* AppNavigation::instance() {
  return gInstalled;
}

void AppNavigation::install(AppNavigation* navigation) {
  gInstalled = navigation;
}

}  // namespace tavoro
