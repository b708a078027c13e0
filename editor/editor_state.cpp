#include "editor_state.h"
