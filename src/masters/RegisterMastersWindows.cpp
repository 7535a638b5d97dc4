#include "masters/RegisterMastersWindows.h"

void RegisterMastersWindows() { }
