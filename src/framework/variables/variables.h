#pragma once

// The framework's variables in one include: a variable, lists of them, a scene's own list and
// the token conversion that puts their values into texts.
#include "framework/variables/local_variables.h"
#include "framework/variables/token_conversion.h"
#include "framework/variables/variable.h"
#include "framework/variables/variable_list.h"
