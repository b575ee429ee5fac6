#include "scenes/Scenes.h"
