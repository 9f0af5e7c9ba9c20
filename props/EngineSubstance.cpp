#include "props/EngineSubstance.h"
