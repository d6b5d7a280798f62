#pragma once
// The full JSON library for sources that build, parse or walk values.
#include <nlohmann/json.hpp>

#include "shared/models/json_fwd.h"
