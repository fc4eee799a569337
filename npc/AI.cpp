#include "npc/AI.h"
