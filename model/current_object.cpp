#include "model/wire_object.h"

// Not valid until the first new-object or open command creates it.
WireObject CurrentObject;
