#pragma once

#include "core/Operator.h"

// The checks every guarded command runs first, as the forms call them: each
// shows its refusal through the messenger and gives false.
bool hasRight(int number);
bool checkDelete();
