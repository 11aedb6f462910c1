#include "platform/com_apartment.h"

// Native engine instances belong to no apartment: nothing to initialise.
void ComInitialize() noexcept {}
void ComUninitialize() noexcept {}
